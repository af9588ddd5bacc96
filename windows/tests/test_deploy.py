#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The deployment rule's verdict on each DLL a program imports, on folders
of made-up DLLs whose import tables a stand-in for objdump reads from a file
beside each: a DLL found in the DLL folders is shipped with what it imports
in turn, one of Windows' own or an API set stays out, and any other stops
the deployment naming it and what imports it.

Usage: test_deploy.py"""

import os
import pathlib
import shutil
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import deploy  # noqa: E402

# Prints "DLL Name: X" for each line of BINARY.imports, as objdump -p does.
FAKE_OBJDUMP = textwrap.dedent("""\
    #!/usr/bin/env python3
    import sys
    with open(sys.argv[2] + ".imports") as imports:
        for name in imports.read().split():
            print(f"\\tDLL Name: {name}")
    """)


class DeployRuleTest(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(lambda: shutil.rmtree(self.folder))
        self.objdump = self.folder / "objdump"
        self.objdump.write_text(FAKE_OBJDUMP)
        self.objdump.chmod(0o755)
        self.qt = self.folder / "qt"
        self.runtime = self.folder / "runtime"
        self.qt.mkdir()
        self.runtime.mkdir()

    def binary(self, path, *imports):
        path.write_bytes(b"MZ")
        pathlib.Path(f"{path}.imports").write_text("\n".join(imports))
        return path

    def deploy(self, *imports):
        program = self.binary(self.folder / "matice.exe", *imports)
        shipped, system = deploy.dependencies(str(self.objdump), [program],
                                              [self.qt, self.runtime])
        return sorted(path.name for path in shipped), system

    def test_verdicts(self):
        self.binary(self.qt / "Qt6Core.dll", "libstdc++-6.dll", "USER32.dll")
        self.binary(self.runtime / "libstdc++-6.dll", "KERNEL32.dll",
                    "api-ms-win-crt-runtime-l1-1-0.dll")
        cases = [
            # imports of the program -> (shipped, Windows' own)
            (["KERNEL32.dll"], ([], ["kernel32.dll"])),
            (["Qt6Core.dll"], (["Qt6Core.dll", "libstdc++-6.dll"],
                               ["api-ms-win-crt-runtime-l1-1-0.dll", "kernel32.dll",
                                "user32.dll"])),
            # Import tables name DLLs in any case.
            (["QT6CORE.DLL", "user32.DLL"], (["Qt6Core.dll", "libstdc++-6.dll"],
                                              ["api-ms-win-crt-runtime-l1-1-0.dll",
                                               "kernel32.dll", "user32.dll"])),
        ]
        for imports, expected in cases:
            with self.subTest(imports=imports):
                self.assertEqual(self.deploy(*imports), expected)

    def test_unknown_dll_stops_naming_it(self):
        self.binary(self.qt / "Qt6Gui.dll", "KERNEL32.dll", "libmissing-1.dll")
        for imports, importer in [(["libmissing-1.dll"], "matice.exe"),
                                  (["Qt6Gui.dll"], "Qt6Gui.dll")]:
            with self.subTest(imports=imports):
                with self.assertRaisesRegex(deploy.MissingDll,
                                            f"^libmissing-1.dll, imported by {importer},"):
                    self.deploy(*imports)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
