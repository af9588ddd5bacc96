// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The credits line that the window's timer writes along the bottom of the
// window, one character per tick, turning a new random red at every pass. It
// owns the line's text and position; the surface it draws on and the window
// size it places the line by are handed to it, the random generator belongs
// to the workspace.
#pragma once

#include <QSize>
#include <QString>

#include <cstdint>

class TCanvas;

// The line, stored afresh by every step before it draws.
extern QString CreditsText;
// The number of the character drawn last: 0 before the first tick, then 1..32.
extern std::int32_t CreditsPos;

// The line as the program starts: no text stored, no character drawn.
void ResetCredits();

// One tick: draws the next character of the line on `canvas`, 50 pixels above
// the bottom of a window whose outer size, frame included, is `outer`, and
// centred on it.
void DrawNextCreditsCharacter(TCanvas &canvas, QSize outer);
