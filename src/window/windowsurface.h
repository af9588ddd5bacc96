// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's own drawing surface, which, like a window's client area, keeps
// nothing: what is drawn on it stays only until the system repaints that part
// of the window (resizing, uncovering, minimising and restoring, showing).
// A change of keyboard focus repaints nothing of it, on any platform.
//
// Qt lets a widget paint only inside its paint event, so this layer keeps what
// was drawn since the last such repaint and the window paints it over its
// background. It keeps only the part drawn on, not an image of the whole
// window. It owns no widget and does not decide what is drawn; the window's
// paint event asks it to paint, and it watches the window's events to learn
// when the system repaints.
#pragma once

#include "canvas.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <memory>

class QPainter;
class QWindowStateChangeEvent;
class QWidget;

class TWindowSurface : public QObject, public TCanvasTarget
{
    Q_OBJECT
public:
    // Becomes a child of `window` and lives as long as it.
    explicit TWindowSurface(QWidget &window);
    ~TWindowSurface() override;

    // Starts with the window's colour as brush and its font and text colour.
    TCanvas &Canvas();

    // Paints what is kept over the window's background, inside `area` and
    // outside the window's visible components.
    void paint(QPainter &painter, const QRect &area) const;

    // The window pixels that the kept drawing covers; empty after a repaint.
    QRect retainedRect() const;

    QImage &canvasImage() override;
    QPoint prepareCanvas(const QRect &area) override;
    void canvasChanged(const QRect &area) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool changesTheLook(const QWindowStateChangeEvent &event) const;
    void forget(const QRegion &repainted);
    void forgetAll();
    void watchWindowHandle();

    QWidget &window;
    const bool exposeErases;
    std::unique_ptr<TCanvas> canvas;
    // Transparent where nothing was drawn; null while nothing is kept.
    QImage drawn;
    QPoint drawnOrigin;
    QImage offWindow;
};
