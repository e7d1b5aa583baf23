/*
 * Resolves a sound's name to the path to open and says where it was found. A name containing a
 * folder mark is returned untouched and unchecked; a bare one is tried in the current folder and
 * then in the program's folder. The file test and path style are set at construction, so the
 * search itself does not depend on the platform.
 */
#include "sound_commands/sound_file_lookup.h"

#include <filesystem>
#include <system_error>

#include "log/log.h"

namespace pilora {
namespace {

// UTF-8 whatever the system's code page: a folder may be named in any script.
bool isFileOnDisk(const std::string& path) {
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(
        std::filesystem::path(std::u8string(path.begin(), path.end())), ec);
}

}  // namespace

SoundFileLookup::SoundFileLookup(std::string programFolder, IsFile isFile, Paths paths,
                                 std::string currentFolder)
    : programFolder_(std::move(programFolder)),
      isFile_(isFile ? std::move(isFile) : IsFile(isFileOnDisk)),
      paths_(paths),
      currentFolder_(std::move(currentFolder)) {}

// Folder must not be empty, or the result would start at the root; find() checks this before each
// call.
std::string SoundFileLookup::in(const std::string& folder, const std::string& name) const {
    const char separator = paths_ == Paths::Windows ? '\\' : '/';
    std::string path = folder;
    // Windows style turns "C:/" into "C:\" before the name is added, while "C:\game" gains a
    // separator.
    const bool ends = !path.empty() && (path.back() == '/' || path.back() == separator);
    if (ends)
        path.back() = separator;  // a drive's root keeps its one separator
    else
        path += separator;
    return path + name;
}

SoundFileLookup::Found SoundFileLookup::find(const std::string& name) const {
    const char* folderMarks = paths_ == Paths::Windows ? "\\/:" : "/";
    if (name.find_first_of(folderMarks) != std::string::npos) return {name, Where::AsNamed};
    // With no current folder set, the bare name is left for the process to resolve.
    const std::string here = currentFolder_.empty() ? name : in(currentFolder_, name);
    if (isFile_(here)) {
        PILORA_DEBUG(LogCategory::Sound, "%s: found in the current folder", name.c_str());
        return {here, Where::CurrentFolder};
    }
    if (!programFolder_.empty()) {
        const std::string there = in(programFolder_, name);
        if (isFile_(there)) {
            PILORA_DEBUG(LogCategory::Sound, "%s: found in the program's folder, %s", name.c_str(),
                         there.c_str());
            return {there, Where::ProgramFolder};
        }
    }
    PILORA_DEBUG(LogCategory::Sound,
                 "%s: neither in the current folder nor in the program's folder (%s)", name.c_str(),
                 programFolder_.empty() ? "not searched" : programFolder_.c_str());
    // The path is still filled in, so a caller that ignores `where` simply fails to open it.
    return {here, Where::Nowhere};
}

}  // namespace pilora
