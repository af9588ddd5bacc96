// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart's drawing on the image surface: axes, the level of value 100, the
// captions and the bars, each at a fixed pixel position. It only draws; the
// order of the steps and the statistics belong to the chart handler.
#pragma once

#include "canvas.h"

#include <QStringList>

#include <cstdint>
#include <functional>

// The families installed on this machine, as the font database lists them: a
// family from two foundries twice, as "C059 [UKWN]" and "C059 [urw]".
QStringList SystemFontFamilies();

// Where the font list comes from: SystemFontFamilies unless a test puts a
// list of its own here, shorter than the chart's lookups among them.
extern std::function<QStringList()> InstalledFontFamilies;

// "Default" and the installed family names, each once, sorted ignoring case.
QStringList ScreenFonts();

// The horizontal and the vertical axis through the origin (20, 180).
void DrawAxes(TCanvas &canvas);
// The dotted line at the level of value 100; the pen is solid again afterwards.
void DrawLevel100(TCanvas &canvas);
// "0" and "100" in font entry 1, then the title in font entry 13, on the
// current brush. A missing entry leaves the surface's font as it is.
void DrawCaptions(TCanvas &canvas, const QStringList &fonts);
// Bar number `position` for `value`: columns 20 + 9k to 27 + 9k, rows 180 -
// value down to 180, outlined with the pen and filled with the brush.
void DrawBar(TCanvas &canvas, int position, std::int32_t value);
