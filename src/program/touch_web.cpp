// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// A touch that the system takes over in a browser page (an edge swipe, the
// browser's own gesture) ends in a cancel, not a release. Qt 6.4's browser
// platform keeps a cancelled touch as still down, so that the next touch
// with the same identifier is taken for a move and dropped, and Qt's own
// cancel ends the mouse press it made of the touch with a release where the
// finger was, which clicks a pressed button. So the page hands the program a
// cancelled touch as an ending one (web/matice-screen.js), and while it does,
// the release made of it is moved off the component: a button is let go
// without a click, and a slider stays where the finger had taken it.
// (QWindowSystemInterface is Qt's private platform interface.)
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <emscripten/bind.h>

namespace
{

bool cancelling = false;

class CancelledReleaseFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!cancelling || event->type() != QEvent::MouseButtonRelease || !watched->isWidgetType())
            return false;
        // One release per cancelled touch: the one sent here is delivered
        // as it is.
        cancelling = false;
        const auto &release = static_cast<const QMouseEvent &>(*event);
        // Left of and above the component, where none takes it for a hit.
        QMouseEvent away(QEvent::MouseButtonRelease, QPointF(-1, -1), release.scenePosition(),
                         release.globalPosition(), release.button(), release.buttons(),
                         release.modifiers(), release.pointingDevice());
        QCoreApplication::sendEvent(watched, &away);
        // And the finger has gone, as after a tap: nothing stays lit as
        // under the pointer.
        if (QWindow *window = static_cast<QWidget *>(watched)->window()->windowHandle())
            QWindowSystemInterface::handleLeaveEvent(window);
        return true;
    }
};

void watchReleases()
{
    QCoreApplication::instance()->installEventFilter(
        new CancelledReleaseFilter(QCoreApplication::instance()));
}

// The page calls it with true just before it ends a cancelled touch, and
// with false just after: Qt delivers the touch's end, and the release made
// of it, in between.
void endingCancelledTouch(bool ending)
{
    cancelling = ending;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchReleases)

EMSCRIPTEN_BINDINGS(maticeTouch)
{
    emscripten::function("maticeEndingCancelledTouch", &endingCancelledTouch);
}
