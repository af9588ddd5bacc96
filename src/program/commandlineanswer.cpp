// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandlineanswer.h"

#include "commandline.h"
#include "textout.h"

#include <QStringList>

// Decodes argv, lets ReadCommandLine decide, and writes any answer before the application exists.
std::optional<int> AnswerCommandLine(int argc, char **argv)
{
    QStringList arguments;
    // Decoded by hand, since no QCoreApplication exists yet to supply the arguments.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const std::optional<TCommandLineAnswer> answer = ReadCommandLine(arguments);
    if (!answer)
        return std::nullopt;
    const bool output = answer->stream == TCommandLineAnswer::TStream::Output;
    // Text may come without a status, and then the window still opens; a status of 0 counts as
    // present and ends the program.
    WriteText(output ? stdout : stderr, answer->text,
              answer->status ? TAfterText::Exit : TAfterText::WindowOpens);
    return answer->status;
}
