#!/usr/bin/env python3
"""Packs the Windows game: pack-zip.py ZIP TOPFOLDER FILE...

Each FILE goes into TOPFOLDER/ inside ZIP under its own name. Names are
marked as UTF-8, so Windows unpacks the read-me's Japanese name as it is
(Info-ZIP's zip leaves that mark off). Times are fixed, so the same files
make the same zip.
"""
import os
import sys
import zipfile


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    target, top, files = argv[1], argv[2], argv[3:]
    with zipfile.ZipFile(target + ".part", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        folder = zipfile.ZipInfo(top + "/", date_time=(2026, 1, 1, 0, 0, 0))
        folder.external_attr = 0o40755 << 16
        z.writestr(folder, b"")
        for path in files:
            info = zipfile.ZipInfo(top + "/" + os.path.basename(path), date_time=(2026, 1, 1, 0, 0, 0))
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                z.writestr(info, f.read())
    os.replace(target + ".part", target)


if __name__ == "__main__":
    main(sys.argv)
