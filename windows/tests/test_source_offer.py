#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Windows downloads promise about their licences and source, held
against what windows/source-offer lays out beside them. The LICENCE.txt
that the zip carries (the installer packs the same folder) is the one
Notepad opens, names only files that are there, and they are the source:
the project's archive holds every tracked file of this checkout as it is,
Debian's Qt source package is whole (each file its .dsc names, with its
SHA-256) and is the version the Qt libraries were built from, and
qt-configure.txt names that version and its configure line. Every program
file in the zip has its licence texts in the licences folder, Qt's with
those of the libraries it bundles.

Usage: test_source_offer.py matice-VERSION-win64.zip windows/source-offer
MATICE_VERSION and MATICE_QT_PACKAGE_VERSION come from the build."""

import hashlib
import os
import pathlib
import re
import subprocess
import sys
import tarfile
import tempfile
import unittest
import zipfile

ZIP, WINDOWS_SOURCE = sys.argv[1:3]
VERSION = os.environ["MATICE_VERSION"]
QT_PACKAGE_VERSION = os.environ["MATICE_QT_PACKAGE_VERSION"]
CHECKOUT = pathlib.Path(WINDOWS_SOURCE).resolve().parent.parent

# Each program file shipped, by the pattern of its path in the folder, and
# the licence texts that must come with it.
LICENCE_OF = [
    (r"matice\.exe", ["Matice/GPL-3.0-or-later.txt"]),
    (r"(Qt6\w+\.dll|platforms/\w+\.dll|styles/\w+\.dll|translations/qtbase_\w+\.qm)",
     ["Qt/LICENSES/LGPL-3.0-only.txt"]),
    (r"(libstdc\+\+-6|libgcc_s_seh-1)\.dll", ["GCC-runtime/copyright"]),
    (r"libwinpthread-1\.dll", ["MinGW-w64-winpthreads/copyright"]),
]
# The libraries Qt is built with its own copies of (windows/qt-configure-options.txt's
# -qt-* options), each with its licence in Qt's 3rdparty folders.
BUNDLED = ["zlib", "pcre2", "harfbuzz-ng", "freetype", "libpng", "libjpeg"]


def sha256(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def dsc_files(dsc):
    """(name, size, SHA-256) of each file a .dsc names."""
    block = re.search(r"^Checksums-Sha256:\n((?: .*\n)+)", dsc.read_text(), re.MULTILINE)
    return [(name, int(size), digest)
            for digest, size, name in (line.split() for line in block.group(1).splitlines())]


class SourceOfferTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        # apt downloads as its own user, who must reach the folder.
        os.chmod(cls.scratch.name, 0o755)
        cls.source = pathlib.Path(cls.scratch.name, "source")
        subprocess.run([WINDOWS_SOURCE, str(cls.source)], check=True,
                       stdout=subprocess.DEVNULL)
        with zipfile.ZipFile(ZIP) as archive:
            cls.shipped = {name.split("/", 1)[1]: archive.read(name)
                           for name in archive.namelist() if not name.endswith("/")}

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def notice(self):
        raw = self.shipped["LICENCE.txt"]
        self.assertNotIn(b"\n", raw.replace(b"\r\n", b""), "Notepad needs CRLF line ends")
        return raw.decode("utf-8")

    def test_notice_names_the_source_laid_out(self):
        text = self.notice()
        self.assertIn(f"Matice {VERSION} pro Windows", text)
        self.assertIn(f"Matice {VERSION} for Windows", text)
        named = set(re.findall(r"\b(matice-\S+-source\.tar\.gz|qt6-base_\S+\.dsc|"
                               r"qt-configure\.txt)", text))
        self.assertEqual(named, {f"matice-{VERSION}-source.tar.gz",
                                 f"qt6-base_{QT_PACKAGE_VERSION}.dsc", "qt-configure.txt"})
        laid_out = {path.name for path in self.source.iterdir()}
        self.assertLessEqual(named, laid_out)

    def test_qt_source_package_is_whole_and_the_one_built(self):
        dsc = self.source / f"qt6-base_{QT_PACKAGE_VERSION}.dsc"
        self.assertRegex(dsc.read_text(), rf"(?m)^Version: {re.escape(QT_PACKAGE_VERSION)}$")
        files = dsc_files(dsc)
        self.assertTrue(any(name.endswith(".orig.tar.xz") for name, _, _ in files), files)
        for name, size, digest in files:
            with self.subTest(file=name):
                path = self.source / name
                self.assertEqual(path.stat().st_size, size)
                self.assertEqual(sha256(path), digest)
        configure = (self.source / "qt-configure.txt").read_text()
        self.assertIn(f"qt6-base {QT_PACKAGE_VERSION} source", configure)
        self.assertRegex(configure, r"(?m)^configure -prefix PREFIX .*-xplatform win32-g\+\+")

    def test_project_archive_is_this_checkout(self):
        tracked = subprocess.run(["git", "-C", str(CHECKOUT), "ls-files", "-z"], check=True,
                                 capture_output=True, text=True).stdout.split("\0")
        expected = {name for name in tracked if name and os.path.lexists(CHECKOUT / name)}
        prefix = f"matice-{VERSION}/"
        archived = {}
        with tarfile.open(self.source / f"matice-{VERSION}-source.tar.gz") as archive:
            for member in archive.getmembers():
                if member.isdir():
                    continue
                self.assertTrue(member.name.startswith(prefix), member.name)
                name = member.name[len(prefix):]
                archived[name] = (member.linkname.encode() if member.issym()
                                  else archive.extractfile(member).read())
        self.assertEqual(set(archived), expected)
        for name in sorted(expected):
            path = CHECKOUT / name
            here = os.readlink(path).encode() if path.is_symlink() else path.read_bytes()
            self.assertEqual(archived[name], here, f"{name} differs from the checkout's")

    def test_every_program_file_has_its_licence(self):
        program_files = [name for name in self.shipped
                         if re.search(r"\.(exe|dll|qm)$", name) and not name.startswith("licences/")]
        self.assertIn("matice.exe", program_files)
        for name in program_files:
            with self.subTest(file=name):
                texts = [texts for pattern, texts in LICENCE_OF if re.fullmatch(pattern, name)]
                self.assertTrue(texts, f"{name} is shipped with no licence known for it")
                for text in texts[0]:
                    self.assertIn(f"licences/{text}", set(self.shipped))
        self.assertIn(b"GCC RUNTIME LIBRARY EXCEPTION",
                      self.shipped["licences/GCC-runtime/copyright"].upper())
        for library in BUNDLED:
            with self.subTest(bundled=library):
                folder = f"licences/Qt/src/3rdparty/{library}/"
                self.assertTrue(any(name.startswith(folder) and "attribution" not in name
                                    for name in self.shipped), f"no licence text in {folder}")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
