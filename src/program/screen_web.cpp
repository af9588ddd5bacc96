// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on any screen in a browser page. The window is laid out by
// pixels at its designed client size, and Qt's browser screen is the page's
// canvas, measured in CSS pixels. The page sizes the canvas to fit the
// browser's window (web/matice-screen.js); here the screen's scale factor is
// set so that the canvas holds exactly the designed client size, whatever its
// size in CSS pixels. Qt then draws at the device's own pixels (the factor
// times the browser's device pixel ratio), so nothing is scaled as a bitmap
// by the browser, and the positions of taps and clicks are scaled with it.
#include <QApplication>
#include <QBackingStore>
#include <QCoreApplication>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace
{

constexpr QSize ClientSize(MATICE_CLIENT_WIDTH, MATICE_CLIENT_HEIGHT);

// The CSS width of the screen's canvas; Qt names the screen by the canvas's id.
double canvasWidth(const QScreen &screen)
{
    const emscripten::val canvas =
        emscripten::val::global("document")
            .call<emscripten::val>("getElementById", screen.name().toStdString());
    if (canvas.isNull() || canvas.isUndefined())
        return 0;
    return canvas.call<emscripten::val>("getBoundingClientRect")["width"].as<double>();
}

void setFactors()
{
    for (QScreen *screen : QGuiApplication::screens()) {
        const double width = canvasWidth(*screen);
        // A canvas not laid out (hidden) keeps the factor it has.
        if (width > 0)
            QHighDpiScaling::setScreenFactor(screen, width / ClientSize.width());
    }
}

// Before the window is made, so that it opens at its designed size.
void fitAtStart()
{
    setFactors();
}

// Called by the page after it has resized the canvas (a phone turned, the
// browser's window resized or zoomed, another screen's density): the factor
// first, then Qt's screen takes the canvas's new size, and the window, full
// screen on it, keeps its size in its own pixels. Nothing of it changes but
// its pixel density, so it is repainted whole at the new one, with what it
// shows (the matrix, the chart, the credits line drawn so far). Qt resizes a
// window's backing store for a new density by itself only where a factor
// other than 1 was in force before, so it is resized here; and the repaint is
// the one Qt makes for a window moved to another screen, which its widgets
// hear of and which takes nothing of the old picture as still good (a plain
// update would leave the panes' old pixels, now in a new buffer, unpainted).
void fitScreen()
{
    setFactors();
    emscripten::val::module_property("qtResizeAllScreens")(emscripten::val::undefined());
    for (QWidget *window : QApplication::topLevelWidgets()) {
        QWindow *handle = window->windowHandle();
        QBackingStore *store = window->backingStore();
        if (!handle || !store || !window->isVisible())
            continue;
        store->resize(window->size());
        Q_EMIT handle->screenChanged(handle->screen());
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(fitAtStart)

EMSCRIPTEN_BINDINGS(maticeScreen)
{
    emscripten::function("maticeFitScreen", &fitScreen);
}
