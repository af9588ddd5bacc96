// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// A drawing surface with the pixel rules the program's pictures are designed
// for: no antialiasing, rectangles and lines that leave out their right/bottom
// edge and end point, text drawn on a box of the brush colour. It keeps the
// brush, pen, font and current point between calls, as the chart and the
// ticker expect, and draws into an image that its target owns.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class TCanvasTarget
{
public:
    virtual ~TCanvasTarget() = default;
    // The image to draw into, created on first use by the target.
    virtual QImage &canvasImage() = 0;
    // Called before each drawing operation with the surface pixels it may
    // change; returns where the image's top-left pixel lies on the surface. A
    // target whose image covers the whole surface keeps this default; one that
    // keeps only the part drawn on grows its image here to cover `area`.
    virtual QPoint prepareCanvas(const QRect &area)
    {
        Q_UNUSED(area);
        return {};
    }
    // Called after each drawing operation with the pixels it may have changed.
    virtual void canvasChanged(const QRect &area) = 0;
};

enum class TPenStyle { Solid, Dot };

struct TBrush {
    QColor Color = Qt::white;
};

struct TPen {
    QColor Color = Qt::black;
    TPenStyle Style = TPenStyle::Solid;
};

struct TFont {
    QString Name = QStringLiteral("Tahoma");
    int Height = -11; // negative: character height in pixels
    QColor Color = Qt::black;
};

class TCanvas
{
public:
    explicit TCanvas(TCanvasTarget &target);

    TBrush Brush;
    TPen Pen;
    TFont Font;

    // Fills with the brush and outlines with the pen; the corners may come in
    // either order and the right and bottom edges are left out.
    void Rectangle(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    // Draws from the current point up to, but not including, (x, y).
    void LineTo(int x, int y);
    // Text with its top-left corner at (x, y) on a box of the brush colour.
    void TextOut(int x, int y, const QString &text);

    QPoint PenPos() const { return penPos; }
    // The font TextOut draws with, for callers that need its metrics.
    QFont qtFont() const;

private:
    class Plotter;

    TCanvasTarget &target;
    QPoint penPos;
};
