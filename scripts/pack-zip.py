#!/usr/bin/env python3
"""Packs the Windows game: pack-zip.py ZIP TOPFOLDER [--text] FILE...

Each FILE goes into TOPFOLDER/ inside ZIP under its own name. A FILE after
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
            info = zipfile.ZipInfo(top + "/" + os.path.basename(path), date_time=(2026, 1, 1, 0, 0, 0))
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                data = f.read()
            z.writestr(info, windows_text(data) if is_text else data)
    os.replace(target + ".part", target)


if __name__ == "__main__":
    main(sys.argv)
