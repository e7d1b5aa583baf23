// Libraries the player opens at run time, so that the game starts (and stays
// silent) without them.
#pragma once

#include <dlfcn.h>

#include <string>

namespace pilora {

// Opens `library` for good and fills `api` through `resolveAll(handle)`,
// which resolves every function and says whether all were found. False, with
// the reason in `why`, when the library or a function is missing; `api` is
// then untouched. Never unloaded: the audio libraries keep state, and start
// threads, that must not lose their code under them.
template <class Api, class ResolveAll>
bool openLibrary(const char* library, Api& api, ResolveAll&& resolveAll, std::string* why) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* error = dlerror();
        if (why) *why = error ? error : "unknown error";
        return false;
    }
    Api found = api;
    if (!resolveAll(handle, found)) {
        if (why) *why = std::string("a function is missing from ") + library;
        dlclose(handle);
        return false;
    }
    api = found;
    return true;
}

// One function of an open library; false when it has none of that name.
template <class Function>
bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace pilora
