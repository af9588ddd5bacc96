#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The manifest Windows reads from matice.exe before it runs a line of it,
read back from the built program's resources as Windows finds it (type
RT_MANIFEST, id 1): the program asks for the user's own rights, names Windows
10 and 11 as supported, declares per-monitor DPI awareness (v2 first), UTF-8
as its code page, and the common controls 6.

Usage: test_manifest.py matice.exe"""

import struct
import sys
import unittest
import xml.etree.ElementTree as ElementTree

EXE = sys.argv[1]
RT_MANIFEST = 24
CREATEPROCESS_MANIFEST_RESOURCE_ID = 1
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
NS = {"asm1": "urn:schemas-microsoft-com:asm.v1",
      "asm3": "urn:schemas-microsoft-com:asm.v3",
      "compat": "urn:schemas-microsoft-com:compatibility.v1",
      "ws2005": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
      "ws2016": "http://schemas.microsoft.com/SMI/2016/WindowsSettings",
      "ws2019": "http://schemas.microsoft.com/SMI/2019/WindowsSettings"}


def resource(image, type_id, name_id):
    """The data of the resource `type_id`/`name_id` (first language) of a PE
    image, or None, read as the loader reads it: the resource directory of
    the optional header, then its three levels (type, name, language)."""
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    assert image[pe:pe + 4] == b"PE\0\0", "not a PE image"
    sections, optional_size = struct.unpack_from("<2xH12xH", image, pe + 4)
    optional = pe + 24
    magic = struct.unpack_from("<H", image, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    rva = struct.unpack_from("<I", image, directories + 2 * 8)[0]
    if rva == 0:
        return None

    def offset_of(address):
        table = optional + optional_size
        for index in range(sections):
            virtual_size, virtual, _, raw = struct.unpack_from("<IIII", image,
                                                               table + 40 * index + 8)
            if virtual <= address < virtual + max(virtual_size, 1):
                return raw + address - virtual
        raise AssertionError(f"address {address:#x} is in no section")

    root = offset_of(rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<12xHH", image, directory)
        for index in range(named + numbered):
            name, target = struct.unpack_from("<II", image, directory + 16 + 8 * index)
            yield name, target

    def child(directory, wanted):
        for name, target in entries(directory):
            if not name & 0x80000000 and (wanted is None or name == wanted):
                return target
        return None

    level = root
    for wanted in (type_id, name_id, None):
        target = child(level, wanted)
        if target is None:
            return None
        if target & 0x80000000:
            level = root + (target & 0x7FFFFFFF)
        else:
            data_rva, size = struct.unpack_from("<II", image, root + target)
            start = offset_of(data_rva)
            return image[start:start + size]
    return None


class ManifestTest(unittest.TestCase):
    def setUp(self):
        with open(EXE, "rb") as file:
            data = resource(file.read(), RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID)
        self.assertIsNotNone(data, "no manifest resource (RT_MANIFEST, id 1)")
        self.manifest = ElementTree.fromstring(data)

    def test_declarations(self):
        found = self.manifest.find
        cases = [
            ("asm3:trustInfo/asm3:security/asm3:requestedPrivileges/"
             "asm3:requestedExecutionLevel", "level", "asInvoker"),
            ("asm3:trustInfo/asm3:security/asm3:requestedPrivileges/"
             "asm3:requestedExecutionLevel", "uiAccess", "false"),
            ("compat:compatibility/compat:application/compat:supportedOS", "Id",
             WINDOWS_10_AND_11),
            ("asm1:dependency/asm1:dependentAssembly/asm1:assemblyIdentity", "name",
             "Microsoft.Windows.Common-Controls"),
            ("asm1:dependency/asm1:dependentAssembly/asm1:assemblyIdentity", "version",
             "6.0.0.0"),
        ]
        for path, attribute, value in cases:
            with self.subTest(path=path, attribute=attribute):
                element = found(path, NS)
                self.assertIsNotNone(element, path)
                self.assertEqual(element.get(attribute), value)
        settings = "asm3:application/asm3:windowsSettings/"
        texts = [
            (settings + "ws2016:dpiAwareness", "PerMonitorV2"),
            (settings + "ws2005:dpiAware", "true/pm"),
            (settings + "ws2019:activeCodePage", "UTF-8"),
        ]
        for path, value in texts:
            with self.subTest(path=path):
                element = found(path, NS)
                self.assertIsNotNone(element, path)
                # A list, of which Windows takes the first it knows.
                self.assertEqual(element.text.split(",")[0].strip(), value)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
