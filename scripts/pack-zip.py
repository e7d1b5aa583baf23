#!/usr/bin/env python3
"""Packs a game to hand out: pack-zip.py ZIP TOPFOLDER [--text] FILE...

Each FILE goes into TOPFOLDER/ inside ZIP under its own name; a FILE that is
a folder (the browser's site) goes in with everything under it, its own
folders kept, in name order. A FILE after
--text is UTF-8 text and goes in as Windows text: CRLF line ends and a
byte-order mark, so the Notepad of Windows 7 and 8.1 shows its lines and
reads it as UTF-8 rather than in the ANSI code page. Names are marked as
UTF-8, so Windows unpacks the read-me's Japanese name as it is (Info-ZIP's
zip leaves that mark off). Times are fixed, so the same files make the same
zip.
"""
import os
import sys
import zipfile

BOM = b"\xef\xbb\xbf"


def windows_text(data):
    """UTF-8 text with CRLF line ends and one byte-order mark, whatever it had."""
    if data.startswith(BOM):
        data = data[len(BOM):]
    text = data.decode("utf-8")  # not UTF-8: fail, rather than mark it as such
    text = text.replace("\r\n", "\n").replace("\r", "\n").replace("\n", "\r\n")
    return BOM + text.encode("utf-8")


def tree(folder):
    """(name inside the zip, path) of every file under folder, in name order."""
    found = []
    for here, dirs, names in os.walk(folder):
        dirs.sort()
        for name in names:
            path = os.path.join(here, name)
            found.append((os.path.relpath(path, folder).replace(os.sep, "/"), path))
    return sorted(found)


def add(z, name, path, is_text):
    info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
    info.external_attr = 0o100644 << 16
    info.compress_type = zipfile.ZIP_DEFLATED
    with open(path, "rb") as f:
        data = f.read()
    z.writestr(info, windows_text(data) if is_text else data)


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    target, top, args = argv[1], argv[2], argv[3:]
    files = []  # (path, is text)
    text = False
    for arg in args:
        if arg == "--text":
            text = True
            continue
        files.append((arg, text))
        text = False
    if text or not files:
        sys.exit(__doc__)
    with zipfile.ZipFile(target + ".part", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        folder = zipfile.ZipInfo(top + "/", date_time=(2026, 1, 1, 0, 0, 0))
        folder.external_attr = 0o40755 << 16
        z.writestr(folder, b"")
        for path, is_text in files:
            if os.path.isdir(path):
                if is_text:
                    sys.exit("pack-zip: --text names a file, not the folder " + path)
                for name, inner in tree(path):
                    add(z, top + "/" + name, inner, False)
            else:
                add(z, top + "/" + os.path.basename(path), path, is_text)
    os.replace(target + ".part", target)


if __name__ == "__main__":
    main(sys.argv)
