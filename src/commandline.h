// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line, read before the application opens so that
// --help and --version answer without a display. Qt's standard options are
// accepted and listed here but left in argv for QApplication to act on; the
// program itself has no other options and takes no arguments.
#pragma once

#include <optional>

// The exit status when the command line has been answered on its own (help,
// version, or a mistake reported on standard error); nothing when the
// window is to open.
std::optional<int> AnswerCommandLine(int argc, char **argv);
