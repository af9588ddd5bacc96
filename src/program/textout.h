// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the command line's answers go: the standard streams, or on Windows,
// where a program with a window has none of its own, the console it was
// started from or else, for an answer the program ends with, a message box.
#pragma once

#include <QString>

#include <cstdio>

// What follows the text: the program ends, or its window opens.
enum class TAfterText { Exit, WindowOpens };

// Writes `text` to `stream` (stdout or stderr) as it is. Where there is no
// stream to write to, a text the program ends with is shown where the user
// will see it; one before the window is left unsaid, as the window itself
// shows that the program started, and a box in its way would hold it up.
void WriteText(std::FILE *stream, const QString &text, TAfterText after);
