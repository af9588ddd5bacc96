// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "textout.h"

#include <windows.h>

namespace
{

// A stream handed over by the parent (a console, a file or a pipe that the
// output was redirected to).
bool hasHandle(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A program with a window gets no console of its own. Started from a
// console, it writes into that one, as a console program would; the prompt
// has come back by then, so the text appears after it.
bool attachedToParentConsole()
{
    static const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    return attached;
}

} // namespace

void WriteText(std::FILE *stream, const QString &text, TAfterText after)
{
    const DWORD which = stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    if (hasHandle(which)) {
        std::fputs(qPrintable(text), stream);
        std::fflush(stream);
        return;
    }
    if (attachedToParentConsole() && std::freopen("CONOUT$", "w", stream)) {
        std::fputs(qPrintable(text), stream);
        std::fflush(stream);
        // A window that stayed on the console would be ended with it when
        // that console is closed, and would hear its Ctrl+C.
        if (after == TAfterText::WindowOpens)
            FreeConsole();
        return;
    }
    switch (after) {
    case TAfterText::Exit:
        // Started from Explorer or a shortcut: nowhere to write, so show it.
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.utf16()), L"Matice",
                    stream == stderr ? MB_ICONERROR : MB_ICONINFORMATION);
        return;
    case TAfterText::WindowOpens:
        // A file dropped onto the program from Explorer: the window opens,
        // and a box first would make the user dismiss it for nothing.
        return;
    }
}
