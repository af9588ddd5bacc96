// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowsurface.h"

#include <QEvent>
#include <QExposeEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace
{

QRegion exposedRegion(const QExposeEvent &event)
{
    // A widget window serves an uncovered area from its backing store without
    // a paint event, so the expose event is the only news of it. Qt deprecates
    // the region's accessor in favour of paint events, which never come here.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return event.region();
    QT_WARNING_POP
}

// Whether an expose event of a shown window means that the display server
// uncovered part of it. An X server keeps no hidden pixels and reports each
// uncovered area. A Wayland compositor keeps every window's last picture and
// reports nothing; there Qt makes expose events of its own, for the whole
// window, whenever the compositor reconfigures it, which it does at every
// change of keyboard focus. A browser page, likewise, keeps the canvas's
// picture, and Qt exposes the whole window at every click in it. What the
// window's size or visibility really changes still arrives as a resize or a
// show.
// A departure: docs/behaviour.md, "Wayland's and the browser's repaints".
bool exposeMeansUncovered()
{
    const QString platform = QGuiApplication::platformName();
    return !platform.startsWith(QLatin1String("wayland")) && platform != QLatin1String("wasm");
}

// The part of `area` that no visible component covers. Only the components
// reaching into `area` are subtracted: a tick repaints one character's box,
// which touches one or two of them, while uniting all of their regions, as
// childrenRegion() does, would be the largest part of every tick's paint.
QRegion uncoveredPart(const QWidget &window, const QRect &area)
{
    QRegion uncovered(area);
    for (const QObject *object : window.children()) {
        const auto *child = qobject_cast<const QWidget *>(object);
        if (!child || child->isWindow() || child->isHidden() || !child->geometry().intersects(area))
            continue;
        const QRegion mask = child->mask();
        uncovered -= mask.isEmpty() ? QRegion(child->geometry()) : mask.translated(child->pos());
    }
    return uncovered;
}

} // namespace

bool TWindowSurface::changesTheLook(const QWindowStateChangeEvent &event) const
{
    // Minimising, maximising and full screen repaint the window; a change of
    // activation alone is a focus change, and a state event that repeats the
    // state the window has (as Wayland sends at every activation) changes
    // nothing at all.
    const Qt::WindowStates changed = event.oldState() ^ window.windowState();
    return (changed & ~Qt::WindowStates(Qt::WindowActive)) != Qt::WindowStates();
}

TWindowSurface::TWindowSurface(QWidget &window)
    : QObject(&window), window(window), exposeErases(exposeMeansUncovered())
{
    window.installEventFilter(this);
}

TWindowSurface::~TWindowSurface() = default;

TCanvas &TWindowSurface::Canvas()
{
    if (!canvas) {
        // Made on first use, when the window has its final font and palette.
        canvas = std::make_unique<TCanvas>(*this);
        canvas->Brush.Color = window.palette().color(QPalette::Window);
        canvas->Font.Name = window.font().family();
        canvas->Font.Height = -QFontInfo(window.font()).pixelSize();
        canvas->Font.Color = window.palette().color(QPalette::WindowText);
    }
    return *canvas;
}

void TWindowSurface::paint(QPainter &painter, const QRect &area) const
{
    const QRect visible = area & retainedRect();
    if (visible.isEmpty())
        return;
    // The components lie over the window's surface and hide what was drawn
    // there, even those that paint nothing of their own, such as an image
    // without a picture.
    // Kept as designed: docs/behaviour.md, "The credits line runs under the components".
    painter.save();
    painter.setClipRegion(uncoveredPart(window, visible));
    painter.drawImage(visible.topLeft(), drawn, visible.translated(-drawnOrigin));
    painter.restore();
}

QRect TWindowSurface::retainedRect() const
{
    return drawn.isNull() ? QRect() : QRect(drawnOrigin, drawn.size());
}

QImage &TWindowSurface::canvasImage()
{
    if (!drawn.isNull())
        return drawn;
    // Nothing is kept and the drawing lies wholly outside the window: it goes
    // to an image that nobody shows.
    if (offWindow.isNull())
        offWindow = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    return offWindow;
}

QPoint TWindowSurface::prepareCanvas(const QRect &area)
{
    // Pixels outside the window are never seen, so they are not kept: what is
    // kept never outgrows the window, and usually is one line of text.
    const QRect wanted = area & window.rect();
    const QRect kept = retainedRect();
    if (wanted.isEmpty() && drawn.isNull())
        return area.bottomRight() + QPoint(1, 1); // lands beside the image
    if (wanted.isEmpty() || kept.contains(wanted))
        return drawnOrigin;
    const QRect grown = kept | wanted;
    QImage larger(grown.size(), QImage::Format_ARGB32_Premultiplied);
    larger.fill(Qt::transparent);
    if (!drawn.isNull()) {
        QPainter painter(&larger);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(kept.topLeft() - grown.topLeft(), drawn);
    }
    drawn = std::move(larger);
    drawnOrigin = grown.topLeft();
    return drawnOrigin;
}

void TWindowSurface::canvasChanged(const QRect &area)
{
    // Only the changed pixels: the ticker draws ten times a second for as long
    // as the window is open.
    window.update(area);
}

bool TWindowSurface::eventFilter(QObject *watched, QEvent *event)
{
    // Kept as designed: docs/behaviour.md, "A repaint erases the credits line".
    if (watched == &window) {
        switch (event->type()) {
        case QEvent::Show:
            watchWindowHandle();
            forgetAll();
            break;
        case QEvent::Resize:
            forgetAll();
            break;
        case QEvent::WindowStateChange:
            if (changesTheLook(static_cast<const QWindowStateChangeEvent &>(*event)))
                forgetAll();
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::Expose && exposeErases) {
        forget(exposedRegion(static_cast<const QExposeEvent &>(*event)));
    }
    return false;
}

void TWindowSurface::watchWindowHandle()
{
    // The window handle exists once the window is shown; installing the
    // filter again on a later show moves it, it does not add a second one.
    if (QWindow *handle = window.windowHandle())
        handle->installEventFilter(this);
}

void TWindowSurface::forgetAll()
{
    forget(QRegion(retainedRect()));
}

void TWindowSurface::forget(const QRegion &repainted)
{
    const QRect kept = retainedRect();
    const QRegion erased = repainted & kept;
    if (erased.isEmpty())
        return;
    if ((QRegion(kept) - erased).isEmpty()) {
        drawn = QImage();
    } else {
        QPainter painter(&drawn);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        for (const QRect &part : erased)
            painter.fillRect(part.translated(-drawnOrigin), Qt::transparent);
    }
    // The backing store may still show what was erased; repaint it away.
    window.update(erased);
}
