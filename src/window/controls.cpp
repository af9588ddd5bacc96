// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls.h"

#include <QPaintEvent>
#include <QPainter>

TLabel::TLabel(const QString &caption, QWidget *parent) : QLabel(parent)
{
    setCaption(caption);
}

void TLabel::setCaption(const QString &caption)
{
    setText(caption);
    adjustSize();
}

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next component, as in the other panes of a dialog;
    // the panes show rows of numbers and have no use for tab characters.
    setTabChangesFocus(true);
}

void TMemo::setText(const QString &text)
{
    setPlainText(text);
}

void TMemo::addLine(const QString &line)
{
    // appendPlainText puts the first line of an empty pane into its first
    // block instead of opening a second one, so a cleared pane and one set
    // to the empty text both grow to exactly one line here.
    appendPlainText(line);
}

QStringList TMemo::lines() const
{
    const QString text = toPlainText();
    if (text.isEmpty())
        return {};
    return text.split(u'\n');
}

TImage::TImage(QSize bitmapSize, QWidget *parent) : QWidget(parent), bitmapSize(bitmapSize) {}

TImage::~TImage() = default;

TCanvas &TImage::Canvas()
{
    if (!canvas)
        canvas = std::make_unique<TCanvas>(*this);
    return *canvas;
}

QImage TImage::picture() const
{
    return bitmap.value_or(QImage());
}

QImage &TImage::canvasImage()
{
    if (!bitmap) {
        bitmap = QImage(bitmapSize, QImage::Format_RGB32);
        bitmap->fill(Qt::white);
    }
    return *bitmap;
}

void TImage::canvasChanged(const QRect &area)
{
    update(area);
}

void TImage::paintEvent(QPaintEvent *)
{
    if (!bitmap)
        return;
    QPainter painter(this);
    // At a device pixel ratio above 1 the bitmap grows with the widget, pixel
    // by pixel, like the rest of the window instead of shrinking into a corner.
    // A departure: docs/behaviour.md, "The chart and the credits line scale with the window".
    painter.drawImage(QRect(QPoint(0, 0), bitmapSize), *bitmap);
}
