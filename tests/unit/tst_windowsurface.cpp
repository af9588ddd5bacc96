// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window system's events do to the window's own surface: a change
// of keyboard focus leaves what was drawn, on any platform; a whole-window
// expose erases it where it means an uncovering (X, offscreen) and not on
// Wayland, where the compositor keeps the window's picture and Qt sends one
// at every focus change. Runs on the offscreen platform and, through
// tests/e2e/test_wayland_surface.py, on Wayland under weston.
#include "windowfixture.h"
#include "windowsurface.h"

#include <QExposeEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

namespace
{

// Tall enough that the line runs below every component, on the background.
constexpr QSize TestSize(792, 700);

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

class TestWindowSurface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void focusChangeKeepsTheDrawing_data();
    void focusChangeKeepsTheDrawing();
    void stateEvents_data();
    void stateEvents();
    void wholeWindowExpose();

private:
    // Draws part of the credits line and waits until the window shows it.
    void drawLine();
    QImage shown() { return form->grab().toImage(); }
    TWindowSurface *surface() { return form->findChild<TWindowSurface *>(); }

    std::unique_ptr<TForm1> form;
};

// A blinking text cursor changes the window's picture by itself whenever
// the two looks at it lie a blink apart, as they do where the test runs
// slowly (under emulation); a steady one shows the same in both. The
// platform is named, as the branches taken depend on it: the Wayland run
// (tests/e2e/test_wayland_surface.py) reads it back.
void TestWindowSurface::initTestCase()
{
    qInfo("on the %s platform", qPrintable(QGuiApplication::platformName()));
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void TestWindowSurface::init()
{
    QVERIFY(OpenWindow(form, TTicking::Stopped, TestSize));
}

void TestWindowSurface::cleanup()
{
    form.reset();
}

void TestWindowSurface::drawLine()
{
    for (int i = 0; i < 10; ++i)
        form->Timer1Timer();
    QVERIFY(!surface()->retainedRect().isEmpty());
}

void TestWindowSurface::focusChangeKeepsTheDrawing_data()
{
    QTest::addColumn<QString>("change");
    // Not under weston's headless back-end, which has no seat: nothing takes
    // the focus there. The Wayland run (test_wayland_surface.py) leaves this
    // row out; test_wayland_seat.py changes the focus on Wayland through the
    // seat of weston's X11 back-end.
    QTest::newRow("another window takes the focus and gives it back") << "other window";
    // What Qt on Wayland sends at every activation change, with a state event
    // (see stateEvents).
    QTest::newRow("focus events") << "focus events";
}

void TestWindowSurface::focusChangeKeepsTheDrawing()
{
    QFETCH(QString, change);
    drawLine();
    const QRect kept = surface()->retainedRect();
    const QImage before = shown();

    if (change == "other window") {
        form->activateWindow();
        QTRY_VERIFY(form->isActiveWindow());
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QTRY_VERIFY(!form->isActiveWindow());
        form->activateWindow();
        QTRY_VERIFY(form->isActiveWindow());
    } else {
        for (const QEvent::Type type : {QEvent::WindowDeactivate, QEvent::ActivationChange,
                                        QEvent::WindowActivate, QEvent::ActivationChange}) {
            QEvent event(type);
            QCoreApplication::sendEvent(form.get(), &event);
        }
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(form->windowHandle(), &out);
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(form->windowHandle(), &in);
    }

    QCoreApplication::processEvents();
    QCOMPARE(surface()->retainedRect(), kept);
    QCOMPARE(shown(), before);
}

void TestWindowSurface::stateEvents_data()
{
    QTest::addColumn<int>("oldState"); // -1: the state the window has
    QTest::addColumn<bool>("erases");
    // Qt on Wayland passes the window the state it already had at every
    // activation change; sent to the window itself here, as the window
    // handle would drop it before the surface could see it.
    QTest::newRow("the same state again") << -1 << false;
    QTest::newRow("activation alone") << int(Qt::WindowActive) << false;
    QTest::newRow("restored from minimised") << int(Qt::WindowMinimized) << true;
    QTest::newRow("restored from maximised") << int(Qt::WindowMaximized | Qt::WindowActive) << true;
}

void TestWindowSurface::stateEvents()
{
    QFETCH(int, oldState);
    QFETCH(bool, erases);
    drawLine();
    const QRect kept = surface()->retainedRect();
    const QImage before = shown();
    QCOMPARE(form->windowState() & ~Qt::WindowActive, Qt::WindowNoState);

    QWindowStateChangeEvent event(oldState < 0 ? form->windowState()
                                               : Qt::WindowStates::fromInt(oldState));
    QCoreApplication::sendEvent(form.get(), &event);

    QCoreApplication::processEvents();
    if (erases) {
        QVERIFY(surface()->retainedRect().isEmpty());
        QVERIFY(shown() != before);
    } else {
        QCOMPARE(surface()->retainedRect(), kept);
        QCOMPARE(shown(), before);
    }
}

void TestWindowSurface::wholeWindowExpose()
{
    drawLine();
    const QRect kept = surface()->retainedRect();
    const QImage before = shown();

    QExposeEvent exposed{QRegion(form->rect())};
    QCoreApplication::sendEvent(form->windowHandle(), &exposed);

    if (onWayland()) {
        QCOMPARE(surface()->retainedRect(), kept);
        QCOMPARE(shown(), before);
    } else {
        QVERIFY(surface()->retainedRect().isEmpty());
        QVERIFY(shown() != before);
    }
    // A resize still erases everywhere.
    form->resize(TestSize + QSize(40, 30));
    QTRY_COMPARE(form->size(), TestSize + QSize(40, 30));
    drawLine();
    form->resize(TestSize);
    QTRY_COMPARE(form->size(), TestSize);
    QVERIFY(surface()->retainedRect().isEmpty());
}

QTEST_MAIN(TestWindowSurface)
#include "tst_windowsurface.moc"
