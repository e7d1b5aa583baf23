#!/usr/bin/env python3
"""The parts every front end shares include nothing but each other and the C++
standard library: no toolkit, no audio library, no header of an operating
system. Usage: check_includes.py <source root> <folder>..."""
import pathlib
import re
import sys

# The headers of the C++20 standard library.
STANDARD = set("""
algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
cwctype deque exception execution filesystem format forward_list fstream functional future
initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
regex scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept
stop_token streambuf string string_view syncstream system_error thread tuple type_traits
typeindex typeinfo unordered_map unordered_set utility valarray variant vector version
""".split())

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def main(argv):
    root = pathlib.Path(argv[1])
    folders = argv[2:]
    wrong = []
    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                found = INCLUDE.match(line)
                if not found:
                    continue
                kind, name = found.groups()
                if kind == "<":
                    ok = name in STANDARD
                else:
                    # The project's own headers, named from its root, in a shared folder.
                    ok = name.split("/")[0] in folders and (root / name).is_file()
                if not ok:
                    wrong.append(f"{path.relative_to(root)}:{number}: {line.strip()}")
    for line in wrong:
        print(line)
    if wrong:
        print(f"{len(wrong)} include(s) reach outside {', '.join(folders)} and the standard library")
        return 1
    print(f"{', '.join(folders)}: only each other and the standard library")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
