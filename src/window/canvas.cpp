// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

// Plots single pixels of pen lines, clipped to the image, and steps the dot
// pattern so that a dotted line alternates three pixels of pen colour with
// three of brush colour.
class TCanvas::Plotter
{
public:
    // `origin` is the surface point that the image's top-left pixel shows.
    Plotter(QImage &image, QPoint origin, const TPen &pen, const TBrush &brush)
        : image(image), origin(origin), pen(pen), brush(brush)
    {
    }

    void plot(int x, int y)
    {
        const bool inPattern = pen.Style == TPenStyle::Solid || (step / 3) % 2 == 0;
        ++step;
        const QPoint pixel = QPoint(x, y) - origin;
        if (!image.rect().contains(pixel))
            return;
        image.setPixelColor(pixel, inPattern ? pen.Color : brush.Color);
    }

    // Bresenham from `from` towards `to`, leaving out `to` itself.
    void line(QPoint from, QPoint to)
    {
        const int dx = std::abs(to.x() - from.x());
        const int dy = -std::abs(to.y() - from.y());
        const int sx = from.x() < to.x() ? 1 : -1;
        const int sy = from.y() < to.y() ? 1 : -1;
        int error = dx + dy;
        int x = from.x();
        int y = from.y();
        while (x != to.x() || y != to.y()) {
            plot(x, y);
            const int doubled = 2 * error;
            if (doubled >= dy) {
                error += dy;
                x += sx;
            }
            if (doubled <= dx) {
                error += dx;
                y += sy;
            }
        }
    }

private:
    QImage &image;
    QPoint origin;
    const TPen &pen;
    const TBrush &brush;
    int step = 0;
};

TCanvas::TCanvas(TCanvasTarget &target) : target(target) {}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    const QRect area(QPoint(std::min(x1, x2), std::min(y1, y2)),
                     QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
    if (area.isEmpty())
        return;
    const QPoint origin = target.prepareCanvas(area);
    QImage &image = target.canvasImage();
    const QRect inside = area.adjusted(1, 1, -1, -1);
    if (!inside.isEmpty()) {
        QPainter painter(&image);
        painter.fillRect(inside.translated(-origin), Brush.Color);
    }
    Plotter plotter(image, origin, Pen, Brush);
    const QPoint topLeft = area.topLeft();
    const QPoint topRight = area.topRight();
    const QPoint bottomRight = area.bottomRight();
    const QPoint bottomLeft = area.bottomLeft();
    // A one-pixel-high or -wide rectangle is a single run of outline, drawn
    // up to the pixel past its far end because lines leave out their end.
    if (area.height() == 1) {
        plotter.line(topLeft, topRight + QPoint(1, 0));
    } else if (area.width() == 1) {
        plotter.line(topLeft, bottomLeft + QPoint(0, 1));
    } else {
        plotter.line(topLeft, topRight);
        plotter.line(topRight, bottomRight);
        plotter.line(bottomRight, bottomLeft);
        plotter.line(bottomLeft, topLeft);
    }
    target.canvasChanged(area);
}

void TCanvas::MoveTo(int x, int y)
{
    penPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint end(x, y);
    // Both end points inclusive; QRect::normalized() would shift the swapped
    // edges by one and drop the start point of a line drawn up or left.
    const QRect area(QPoint(std::min(penPos.x(), x), std::min(penPos.y(), y)),
                     QPoint(std::max(penPos.x(), x), std::max(penPos.y(), y)));
    const QPoint origin = target.prepareCanvas(area);
    Plotter plotter(target.canvasImage(), origin, Pen, Brush);
    plotter.line(penPos, end);
    target.canvasChanged(area);
    penPos = end;
}

QFont TCanvas::qtFont() const
{
    QFont font(Font.Name);
    font.setPixelSize(std::abs(Font.Height));
    // Pictures are compared pixel by pixel, so glyph edges must not blend.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void TCanvas::TextOut(int x, int y, const QString &text)
{
    const QFont font = qtFont();
    const QFontMetrics metrics(font);
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    const QPoint origin = target.prepareCanvas(box);
    QImage &image = target.canvasImage();
    QPainter painter(&image);
    painter.translate(-origin);
    painter.fillRect(box, Brush.Color);
    painter.setFont(font);
    painter.setPen(Font.Color);
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    painter.end();
    target.canvasChanged(box);
}
