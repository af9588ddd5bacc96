// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the command line's answers go: the standard streams, or on Windows,
// where a program with a window has none of its own, the console it was
// started from or else a message box.
#pragma once

#include <QString>

#include <cstdio>

// Writes `text` to `stream` (stdout or stderr) as it is, or shows it where
// the user will see it when there is no stream to write to.
void WriteText(std::FILE *stream, const QString &text);
