// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line, read before the application opens so that
// --help and --version answer without a display. Qt's standard options are
// accepted and listed here but left in argv for QApplication to act on; the
// program itself has no other options and takes no arguments. It does not
// refuse any either: a file dropped onto the program or a launcher that
// passes one must not keep the window from opening, so anything else is
// named in one line on standard error and the window opens all the same.
// Needs no display and prints nothing: the program writes the answer where it
// belongs (commandlineanswer.h).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the command line is answered with before the window would open.
struct TCommandLineAnswer {
    enum class TStream { Output, Error };

    TStream stream;
    QString text;
    // The program's exit status once the text is written, or nothing where
    // the window opens after it.
    std::optional<int> status;

    friend bool operator==(const TCommandLineAnswer &, const TCommandLineAnswer &) = default;
};

// The answer to `arguments` (the program's name first): help or version on
// standard output with status 0; what is ignored, in one line on standard
// error, before the window opens; nothing when the window opens without a
// word.
std::optional<TCommandLineAnswer> ReadCommandLine(const QStringList &arguments);
