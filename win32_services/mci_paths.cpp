/*
 * Swaps the quoted name inside a sound command for the one the interface must get. Both entry
 * points share one map, keyed by the name in the game's text: a play writes its entry, later
 * commands read it and a close removes it. Commands must therefore pass through in the order they
 * are sent.
 */
#include "win32_services/mci_paths.h"

#include <utility>

#include "win32_services/folders.h"

namespace pilora {
namespace {

struct Parsed {
    std::u16string verb;
    std::u16string name;
    std::size_t nameStart = 0;
    std::size_t nameEnd = 0;  // the closing quote
};

// `verb "name" ...`; false for any other shape.
bool parse(const std::u16string& command, Parsed& out) {
    // For `play "111.mid"` the space is at 4 and the quotes at 5 and 13, so nameStart is 6 and
    // nameEnd 13.
    const std::size_t space = command.find(u' ');
    const std::size_t open = command.find(u'"');
    if (space == std::u16string::npos || open == std::u16string::npos || open < space) return false;
    const std::size_t close = command.find(u'"', open + 1);
    if (close == std::u16string::npos) return false;
    out.verb = command.substr(0, space);
    out.nameStart = open + 1;
    out.nameEnd = close;
    out.name = command.substr(open + 1, close - open - 1);
    return !out.name.empty();
}

// A name with a folder or a drive in it means exactly that file.
bool isBare(const std::u16string& name) {
    return name.find_first_of(u"\\/:") == std::u16string::npos;
}

std::u16string withName(const std::u16string& command, const Parsed& p,
                        const std::u16string& name) {
    return command.substr(0, p.nameStart) + name + command.substr(p.nameEnd);
}

}  // namespace

MciCommandPaths::MciCommandPaths(std::u16string programFolder, FileExists exists)
    : programFolder_(std::move(programFolder)), exists_(std::move(exists)) {}

std::u16string MciCommandPaths::rewrite(const std::u16string& command) {
    Parsed p;
    if (!parse(command, p)) return command;
    if (p.verb == u"play") {
        std::u16string name = p.name;
        if (isBare(p.name) && !exists_(p.name) && !programFolder_.empty()) {
            const std::u16string there = pathIn(programFolder_, p.name);
            if (exists_(there)) name = there;
        }
        // Stored even when the name is unchanged, since commandsFor takes the entry's presence to
        // mean not yet closed.
        played_[p.name] = name;
        return withName(command, p, name);
    }
    const auto found = played_.find(p.name);
    if (found == played_.end()) return command;
    std::u16string out = withName(command, p, found->second);
    // Erased only after `out` is built, because the replacement name is read from this entry.
    if (p.verb == u"close") played_.erase(found);
    return out;
}

std::vector<std::u16string> MciCommandPaths::commandsFor(const std::u16string& command) {
    std::vector<std::u16string> out;
    Parsed p;
    // The close goes through rewrite too, so it carries the earlier play's path and drops that
    // entry before the new play records its own.
    if (parse(command, p) && p.verb == u"play" && played_.count(p.name) > 0)
        out.push_back(rewrite(u"close \"" + p.name + u"\""));
    out.push_back(rewrite(command));
    return out;
}

}  // namespace pilora
