// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line answered before the application opens: the answer that
// ReadCommandLine works out, written where the user sees it (textout.h).
#pragma once

#include <optional>

// Reads argv and writes the answer, if any, where it belongs; returns its
// exit status, or nothing when the window is to open.
std::optional<int> AnswerCommandLine(int argc, char **argv);
