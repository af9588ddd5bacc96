// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line, read before the application opens so that
// --help and --version answer without a display. Qt's standard options are
// accepted and listed here but left in argv for QApplication to act on; the
// program itself has no other options and takes no arguments. Needs no
// display and prints nothing: the program writes the answer where it belongs
// (commandlineanswer.h).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the command line is answered with, when it is answered on its own.
struct TCommandLineAnswer {
    enum class TStream { Output, Error };

    TStream stream;
    QString text;
    int status;

    friend bool operator==(const TCommandLineAnswer &, const TCommandLineAnswer &) = default;
};

// The answer to `arguments` (the program's name first): help or version on
// standard output with status 0, or a mistake in one line on standard error
// with status 2; nothing when the window is to open.
std::optional<TCommandLineAnswer> ReadCommandLine(const QStringList &arguments);
