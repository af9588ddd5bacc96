// The credits line that the window's timer writes along the bottom of the
// window, one character per tick, turning a new random red at every pass. It
// owns the line's text and position; the surface it draws on belongs to the
// window, the random generator to the workspace.
#pragma once

#include <QString>

#include <cstdint>

// The line, stored afresh by every step before it draws.
extern QString CreditsText;
// The number of the character drawn last: 0 before the first tick, then 1..32.
extern std::int32_t CreditsPos;

// One tick: draws the next character of the line on Form1's own surface, near
// the bottom of the window and centred on it.
void DrawCreditsStep();
