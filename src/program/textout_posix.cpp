// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "textout.h"

void WriteText(std::FILE *stream, const QString &text, TAfterText)
{
    std::fputs(qPrintable(text), stream);
}
