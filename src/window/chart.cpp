// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart.h"

#include "fontlist.h"

#include <QFontDatabase>

namespace
{

// The origin of the axes; one unit of value is one pixel upwards from it.
constexpr int OriginX = 20;
constexpr int OriginY = 180;

constexpr int HorizontalAxisLeft = 10;
constexpr int HorizontalAxisRight = 240;
constexpr int VerticalAxisBottom = 190;
constexpr int VerticalAxisTop = 30;
constexpr int Level100Y = OriginY - 100;

constexpr QPoint ZeroCaptionAt(14, 166);
constexpr QPoint HundredCaptionAt(2, 66);
constexpr QPoint TitleAt(10, 10);

// Kept as designed: docs/behaviour.md, "The caption fonts are entries 1 and 13".
constexpr int LabelFontEntry = 1;
constexpr int TitleFontEntry = 13;

// Bars are 8 pixels wide and stand one pixel apart.
constexpr int BarPitch = 9;
constexpr int BarWidth = 8;

void useFontEntry(TCanvas &canvas, const QStringList &fonts, int entry)
{
    // Few fonts may be installed. Rather than leave the chart half drawn and
    // its statistics unset, the captions keep the font the surface has.
    // A departure: docs/behaviour.md, "Fewer than 14 fonts".
    if (entry < fonts.size())
        canvas.Font.Name = fonts.at(entry);
}

} // namespace

QStringList SystemFontFamilies()
{
    // Qt's fontconfig database adds the generic names "Serif", "Sans Serif"
    // and "Monospace" to the families of the installed files; they stand for
    // whatever fontconfig picks and are not installed families themselves.
    // A departure: docs/behaviour.md, "A family from two foundries".
    QStringList families = QFontDatabase::families();
    for (const char *generic : {"Serif", "Sans Serif", "Monospace"})
        families.removeAll(QLatin1String(generic));
    return families;
}

std::function<QStringList()> InstalledFontFamilies = SystemFontFamilies;

QStringList ScreenFonts()
{
    return FontListOf(InstalledFontFamilies());
}

void DrawAxes(TCanvas &canvas)
{
    canvas.MoveTo(HorizontalAxisLeft, OriginY);
    canvas.LineTo(HorizontalAxisRight, OriginY);
    canvas.MoveTo(OriginX, VerticalAxisBottom);
    canvas.LineTo(OriginX, VerticalAxisTop);
}

void DrawLevel100(TCanvas &canvas)
{
    canvas.Pen.Style = TPenStyle::Dot;
    canvas.MoveTo(HorizontalAxisLeft, Level100Y);
    canvas.LineTo(HorizontalAxisRight, Level100Y);
    canvas.Pen.Style = TPenStyle::Solid;
}

void DrawCaptions(TCanvas &canvas, const QStringList &fonts)
{
    useFontEntry(canvas, fonts, LabelFontEntry);
    canvas.TextOut(ZeroCaptionAt.x(), ZeroCaptionAt.y(), QStringLiteral("0"));
    canvas.TextOut(HundredCaptionAt.x(), HundredCaptionAt.y(), QStringLiteral("100"));
    useFontEntry(canvas, fonts, TitleFontEntry);
    canvas.TextOut(TitleAt.x(), TitleAt.y(), QStringLiteral("Prvky matice součinů"));
}

void DrawBar(TCanvas &canvas, int position, std::int32_t value)
{
    // Kept as designed: docs/behaviour.md, "Tall bars are cut off and cover the title".
    const int left = OriginX + BarPitch * position;
    canvas.Rectangle(left, OriginY + 1, left + BarWidth, OriginY - value);
}
