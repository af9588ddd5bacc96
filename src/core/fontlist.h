// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The screen's font list as the chart picks its caption fonts from it: the
// pseudo-entry "Default" and the installed family names, sorted ignoring case.
// Which families are installed is the caller's business (the window asks the
// font database); this unit needs no display.
#pragma once

#include <QStringList>

// `families` as the font database lists them: Qt writes a family that comes
// from more than one foundry once per foundry, as "C059 [UKWN]" and "C059
// [urw]". The list holds family names, which is also what a font is asked
// for by, so only the part before the foundry counts.
// A name equal to the one just before it, ignoring case, is left out before
// sorting, so {"Arial", "ARIAL", "Courier"} gives {"Arial", "Courier",
// "Default"}, and {"C059 [UKWN]", "C059 [urw]"} gives {"C059", "Default"};
// names that are equal but not neighbours both stay.
QStringList FontListOf(const QStringList &families);
// What the list keeps and why: docs/behaviour.md, "A family from two foundries".
