// Reads the game's window as a screen reader does on Windows, through its
// accessible object (MSAA), and prints what it read, a line each, in UTF-8:
//   name: the client object's name
//   value: its value, line ends written \n
//   description: its description, likewise
//   children: how many children it has, and how many of them are tiles
//   focused: the name of the child with the focus, where one has it
// Exits 2 where there is no window named pilora, 3 where it has no
// accessible object.
#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const wchar_t* text, int length) {
    if (!text || length <= 0) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    std::string escaped;
    for (char c : out) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
    return escaped;
}

// What a call that answers a text said: call it first, then read the text.
template <class Call>
std::string text(Call call) {
    BSTR value = nullptr;
    const HRESULT result = call(&value);
    if (FAILED(result)) {
        char failed[32];
        std::snprintf(failed, sizeof failed, "(failed: 0x%08lx)",
                      static_cast<unsigned long>(result));
        return failed;
    }
    std::string out = value ? utf8(value, SysStringLen(value)) : std::string();
    if (value) SysFreeString(value);
    return out;
}

VARIANT child(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

void line(const char* what, const std::string& value) {
    std::printf("%s: %s\n", what, value.c_str());
}

}  // namespace

int wmain() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND window = FindWindowW(L"pilora", L"pilora");
    if (!window) {
        std::printf("no window named pilora\n");
        return 2;
    }
    IAccessible* board = nullptr;
    const HRESULT found =
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&board));
    if (FAILED(found) || !board) {
        std::printf("no accessible object: 0x%08lx\n", static_cast<unsigned long>(found));
        return 3;
    }
    const VARIANT self = child(CHILDID_SELF);
    line("name", text([&](BSTR* out) { return board->get_accName(self, out); }));
    line("value", text([&](BSTR* out) { return board->get_accValue(self, out); }));
    line("description", text([&](BSTR* out) { return board->get_accDescription(self, out); }));

    long count = 0;
    board->get_accChildCount(&count);
    std::vector<VARIANT> children(static_cast<std::size_t>(count > 0 ? count : 0));
    LONG obtained = 0;
    if (count > 0) AccessibleChildren(board, 0, count, children.data(), &obtained);
    int tiles = 0;
    for (LONG i = 0; i < obtained; ++i) {
        VARIANT role;
        VariantInit(&role);
        if (children[i].vt == VT_I4 && SUCCEEDED(board->get_accRole(children[i], &role)) &&
            role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_PUSHBUTTON)
            ++tiles;
        VariantClear(&children[i]);
    }
    std::printf("children: %ld, %ld enumerated, %d tiles\n", count, static_cast<long>(obtained),
                tiles);

    VARIANT focus;
    VariantInit(&focus);
    if (SUCCEEDED(board->get_accFocus(&focus))) {
        if (focus.vt == VT_I4) {
            line("focused", text([&](BSTR* out) { return board->get_accName(focus, out); }));
        } else if (focus.vt == VT_DISPATCH && focus.pdispVal) {
            IAccessible* other = nullptr;
            if (SUCCEEDED(focus.pdispVal->QueryInterface(__uuidof(IAccessible),
                                                         reinterpret_cast<void**>(&other)))) {
                line("focused", text([&](BSTR* out) { return other->get_accName(self, out); }));
                other->Release();
            }
        }
        VariantClear(&focus);
    }
    board->Release();
    CoUninitialize();
    return 0;
}
