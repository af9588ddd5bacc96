// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The few component behaviours the window relies on that Qt's widgets do not
// have as they stand: labels that fit their caption, text panes that are
// handled as lists of lines, and an image that keeps a bitmap to draw on.
#pragma once

#include "canvas.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

#include <memory>
#include <optional>

// A label that resizes itself to its caption, keeping its top-left corner.
class TLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TLabel(const QString &caption, QWidget *parent);
    void setCaption(const QString &caption);
};

// A wrapping, scroll-bar-less, editable pane whose content is a list of lines:
// setting the empty text leaves no line, each added line is one more.
class TMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TMemo(QWidget *parent);
    void setText(const QString &text);
    void addLine(const QString &line);
    QStringList lines() const;
};

// Shows nothing until something is drawn on its canvas; from then on it keeps
// a bitmap of its own size and repaints from it.
class TImage : public QWidget, public TCanvasTarget
{
    Q_OBJECT
public:
    TImage(QSize bitmapSize, QWidget *parent);
    ~TImage() override;

    TCanvas &Canvas();
    bool hasPicture() const { return bitmap.has_value(); }
    // The bitmap as drawn; a null image while there is no picture.
    QImage picture() const;

    QImage &canvasImage() override;
    void canvasChanged(const QRect &area) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize bitmapSize;
    std::optional<QImage> bitmap;
    std::unique_ptr<TCanvas> canvas;
};
