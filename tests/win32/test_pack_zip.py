#!/usr/bin/env python3
"""The Windows zip's packer: the read-me goes in as Windows text, the rest as it is.

  python3 -m unittest discover -s tests/win32 -p 'test_*.py'
"""

import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "pack-zip.py")
README = os.path.join(ROOT, "assets", "readme", "お読みください.txt")

spec = importlib.util.spec_from_file_location("pack_zip", SCRIPT)
pack_zip = importlib.util.module_from_spec(spec)
spec.loader.exec_module(pack_zip)

BOM = b"\xef\xbb\xbf"


class WindowsText(unittest.TestCase):
    def test_line_ends_and_mark(self):
        cases = [
            ("unix", "一行目\n二行目\n".encode(), "一行目\r\n二行目\r\n".encode()),
            ("already windows", BOM + "a\r\nb\r\n".encode(), BOM + b"a\r\nb\r\n"),
            ("mixed, no last end", b"a\r\nb\nc\rd", b"a\r\nb\r\nc\r\nd"),
            ("blank lines", b"\n\na\n\n", b"\r\n\r\na\r\n\r\n"),
            ("empty", b"", b""),
        ]
        for name, given, body in cases:
            with self.subTest(name):
                got = pack_zip.windows_text(given)
                self.assertEqual(got, body if body.startswith(BOM) else BOM + body)
                # Packing it twice changes nothing.
                self.assertEqual(pack_zip.windows_text(got), got)

    def test_refuses_what_is_not_utf8(self):
        with self.assertRaises(UnicodeDecodeError):
            pack_zip.windows_text("お読みください".encode("shift_jis"))


class Zip(unittest.TestCase):
    def test_text_after_the_flag_only(self):
        with tempfile.TemporaryDirectory() as tmp:
            sound = os.path.join(tmp, "lose3.mp3")
            with open(sound, "wb") as f:
                f.write(b"ID3\n\r\n\x00\xff")  # line-end bytes that must stay as they are
            target = os.path.join(tmp, "out.zip")
            subprocess.run(
                [sys.executable, SCRIPT, target, "pilora-1", sound, "--text", README],
                check=True,
            )
            with zipfile.ZipFile(target) as z:
                self.assertEqual(
                    z.namelist(), ["pilora-1/", "pilora-1/lose3.mp3", "pilora-1/お読みください.txt"]
                )
                self.assertEqual(z.read("pilora-1/lose3.mp3"), b"ID3\n\r\n\x00\xff")
                packed = z.read("pilora-1/お読みください.txt")
        self.assertTrue(packed.startswith(BOM))
        body = packed[len(BOM):]
        self.assertNotIn(b"\n", body.replace(b"\r\n", b""))
        self.assertNotIn(b"\r", body.replace(b"\r\n", b""))
        # The same text as the Linux copy, which keeps its own line ends.
        with open(README, "rb") as f:
            linux = f.read()
        self.assertFalse(linux.startswith(BOM))
        self.assertNotIn(b"\r", linux)
        self.assertEqual(body.replace(b"\r\n", b"\n"), linux)

    def test_a_folder_goes_in_with_its_tree(self):
        with tempfile.TemporaryDirectory() as tmp:
            site = os.path.join(tmp, "site")
            os.makedirs(os.path.join(site, "fonts"))
            for name, data in (("index.html", b"<p>\n"), ("fonts/pop.woff2", b"\r\n\x00")):
                with open(os.path.join(site, name), "wb") as f:
                    f.write(data)
            target = os.path.join(tmp, "out.zip")
            subprocess.run([sys.executable, SCRIPT, target, "pilora-1-web", site], check=True)
            with zipfile.ZipFile(target) as z:
                self.assertEqual(
                    z.namelist(),
                    ["pilora-1-web/", "pilora-1-web/fonts/pop.woff2", "pilora-1-web/index.html"],
                )
                self.assertEqual(z.read("pilora-1-web/fonts/pop.woff2"), b"\r\n\x00")
                self.assertEqual(z.read("pilora-1-web/index.html"), b"<p>\n")

    def test_a_flag_with_no_file_is_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            done = subprocess.run(
                [sys.executable, SCRIPT, os.path.join(tmp, "out.zip"), "top", README, "--text"],
                capture_output=True,
            )
            self.assertNotEqual(done.returncode, 0)
            self.assertFalse(os.path.exists(os.path.join(tmp, "out.zip")))


if __name__ == "__main__":
    unittest.main()
