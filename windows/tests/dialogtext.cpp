// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// What a message box titled TITLE says, as a screen reader or a user reads
// it: waits up to a minute for it, then prints the text of its static
// controls in UTF-8, one a line; exits 1 if none appeared.
//
//   dialogtext.exe TITLE
#include <windows.h>

#include <cstdio>

namespace
{

BOOL CALLBACK printStatic(HWND control, LPARAM)
{
    wchar_t className[64], text[4096];
    char utf8[16384];
    GetClassNameW(control, className, 64);
    if (lstrcmpiW(className, L"Static") == 0 && GetWindowTextW(control, text, 4096) > 0 &&
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr) > 0)
        std::printf("%s\n", utf8);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2)
        return 2;
    for (int tenths = 0; tenths < 600; ++tenths) {
        // #32770: the class of Windows' dialog boxes, message boxes among them.
        HWND box = FindWindowW(L"#32770", argv[1]);
        if (box != nullptr) {
            EnumChildWindows(box, printStatic, 0);
            return 0;
        }
        Sleep(100);
    }
    return 1;
}
