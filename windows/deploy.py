#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lays out the folder that a Windows user runs Matice from, and zips it.

What goes in is derived, not listed: the program, the Qt plugins it needs
(the windows platform and the Windows styles), and then every DLL that any of
these imports, found by reading their import tables with objdump, again for
each DLL found, in the given DLL folders (Qt's bin folder and the compiler's
runtime folders, which the build decides). A DLL found in none of them must
be one of Windows' own, named in WINDOWS_DLLS or an api-ms-win-* set;
anything else stops the deployment, naming it, rather than leaving out a DLL
the program needs. The zip and the installer are made from this one folder.

usage: deploy.py --exe matice.exe --qt QT_PREFIX --dll-folders DIR...
                 --objdump OBJDUMP --strip STRIP --translations DIR
                 --licences NAME=PATH... [--notice FILE] --out FOLDER
                 [--zip FILE.zip] [--uninstall-list FILE.nsh]
"""
import argparse
import os
import pathlib
import re
import shutil
import subprocess
import sys
import zipfile

# The platform that draws windows, and the style that makes widgets look as
# Windows' own do (Qt picks it by default; without it, the plain Windows one).
PLUGINS = ["platforms/qwindows.dll", "styles/qwindowsvistastyle.dll"]
# Qt's own texts (standard dialogs, context menus) in Czech.
TRANSLATIONS = ["qtbase_cs.qm"]
# Files in the zip get this time, so the same build gives the same zip.
ZIP_TIME = (2026, 1, 1, 0, 0, 0)
# The DLLs that every Windows 10 and 11 has in its system folder, of those
# the program, Qt and the compiler's runtime import. A DLL that is neither
# here nor in the DLL folders is missing; a new import of Windows' own is
# added here by hand, once checked to be part of Windows.
WINDOWS_DLLS = {name.lower() for name in """
    advapi32.dll authz.dll comdlg32.dll d3d11.dll d3d12.dll d3d9.dll dcomp.dll
    dwmapi.dll dwrite.dll dxgi.dll gdi32.dll imm32.dll kernel32.dll mpr.dll
    msvcrt.dll netapi32.dll ole32.dll oleaut32.dll psapi.dll setupapi.dll
    shcore.dll shell32.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll
    version.dll winmm.dll ws2_32.dll wtsapi32.dll""".split()}
# Windows' API sets: names the loader maps to its own DLLs, never files.
API_SET_PREFIXES = ("api-ms-win-", "ext-ms-win-")


def is_windows_own(name):
    return name.lower() in WINDOWS_DLLS or name.lower().startswith(API_SET_PREFIXES)


def imports(objdump, binary):
    output = subprocess.run([objdump, "-p", str(binary)], check=True,
                            capture_output=True, text=True).stdout
    return re.findall(r"^\s*DLL Name: (\S+)", output, re.MULTILINE)


def find(name, folders):
    for folder in folders:
        # Import tables name DLLs case-insensitively.
        for candidate in folder.glob("*.dll"):
            if candidate.name.lower() == name.lower():
                return candidate
    return None


class MissingDll(Exception):
    pass


def dependencies(objdump, roots, folders):
    """The DLLs to ship and the names of Windows' own that are imported;
    raises MissingDll for an import that is neither."""
    found, system, pending = {}, set(), list(roots)
    while pending:
        binary = pending.pop()
        for name in imports(objdump, binary):
            key = name.lower()
            if key in found or key in system:
                continue
            path = find(name, folders)
            if path is not None:
                found[key] = path
                pending.append(path)
            elif is_windows_own(name):
                system.add(key)
            else:
                raise MissingDll(f"{name}, imported by {pathlib.Path(binary).name}, is in "
                                 f"none of {', '.join(map(str, folders))} and is not one "
                                 f"of Windows' own (WINDOWS_DLLS in {__file__})")
    return sorted(found.values()), sorted(system)


def strip(tool, path):
    subprocess.run([tool, "--strip-unneeded", str(path)], check=True)


def lay_out(args):
    out = pathlib.Path(args.out)
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    qt = pathlib.Path(args.qt)
    exe = out / pathlib.Path(args.exe).name
    shutil.copy2(args.exe, exe)
    roots = [exe]
    for plugin in PLUGINS:
        target = out / plugin
        target.parent.mkdir(exist_ok=True)
        shutil.copy2(qt / "plugins" / plugin, target)
        roots.append(target)
    folders = [pathlib.Path(folder) for folder in args.dll_folders]
    dlls, system = dependencies(args.objdump, roots, folders)
    for dll in dlls:
        shutil.copy2(dll, out / dll.name)
    for binary in roots + [out / dll.name for dll in dlls]:
        strip(args.strip, binary)
    if args.notice:
        shutil.copy2(args.notice, out / pathlib.Path(args.notice).name)
    (out / "translations").mkdir()
    for name in TRANSLATIONS:
        shutil.copy2(pathlib.Path(args.translations) / name, out / "translations" / name)
    licences = out / "licences"
    licences.mkdir()
    for licence in args.licences:
        # NAME=PATH: the texts of one component, a folder or a single file.
        name, path = licence.split("=", 1)
        source = pathlib.Path(path)
        if source.is_dir():
            shutil.copytree(source, licences / name)
        else:
            (licences / name).mkdir(exist_ok=True)
            shutil.copy2(source, licences / name / source.name)
    print("deploy.py: DLLs shipped:", " ".join(dll.name for dll in dlls))
    print("deploy.py: Windows' own DLLs:", " ".join(system))
    return out


def make_zip(folder, zip_path):
    root = folder.name
    files = sorted(p for p in folder.rglob("*") if p.is_file())
    with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for path in files:
            info = zipfile.ZipInfo(f"{root}/{path.relative_to(folder).as_posix()}", ZIP_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, path.read_bytes())


def write_uninstall_list(folder, list_path):
    """The installer's uninstall section: each file, then each folder deepest first."""
    lines = []
    for path in sorted(p for p in folder.rglob("*") if p.is_file()):
        lines.append(f'Delete "$INSTDIR\\{path.relative_to(folder)}"'.replace("/", "\\"))
    folders = sorted((p for p in folder.rglob("*") if p.is_dir()),
                     key=lambda p: len(p.parts), reverse=True)
    for path in folders:
        lines.append(f'RMDir "$INSTDIR\\{path.relative_to(folder)}"'.replace("/", "\\"))
    pathlib.Path(list_path).write_text("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--qt", required=True)
    parser.add_argument("--dll-folders", nargs="+", required=True)
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--strip", required=True)
    parser.add_argument("--notice")
    parser.add_argument("--translations", required=True)
    parser.add_argument("--licences", nargs="+", default=[])
    parser.add_argument("--out", required=True)
    parser.add_argument("--zip")
    parser.add_argument("--uninstall-list")
    args = parser.parse_args()
    try:
        folder = lay_out(args)
    except MissingDll as missing:
        sys.exit(f"deploy.py: {missing}")
    if args.zip:
        make_zip(folder, args.zip)
    if args.uninstall_list:
        write_uninstall_list(folder, args.uninstall_list)


if __name__ == "__main__":
    sys.exit(main())
