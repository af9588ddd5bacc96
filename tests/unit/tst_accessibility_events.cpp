// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The events that carry the window's sentences to a screen reader, recorded
// by an update handler in place of one. Qt passes them on only where
// accessibility is active, which the offscreen platform never is: CTest runs
// this on an X server with the accessibility bus (tests/support/with-accessibility-bus),
// and what needs no bus is tst_accessibility's, offscreen.
#include "accessibility.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

namespace
{

// The notification's events as a screen reader meets them: the kind, and the
// name the notification has when the event is handled ("show: Matice 2x2").
QStringList notificationEvents;

// Stands in for the platform's bridge.
void recordNotificationEvent(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    if (iface == nullptr || iface->role() != QAccessible::Notification)
        return;
    const char *kind = event->type() == QAccessible::ObjectShow    ? "show"
                       : event->type() == QAccessible::ObjectHide  ? "hide"
                       : event->type() == QAccessible::NameChanged ? "name"
                                                                   : "other";
    notificationEvents << QLatin1String(kind) + QStringLiteral(": ") +
                              iface->text(QAccessible::Name);
}

int shows()
{
    return int(notificationEvents.filter(QRegularExpression(QStringLiteral("^show: "))).size());
}

} // namespace

class TestAccessibilityEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }
    void init();
    void cleanup();

    void rapidSentencesComeOutOnceInOrder();

private:
    std::unique_ptr<TForm1> form;
};

// Without active accessibility no event would reach the handler and every
// check below would meet an empty list: that is a broken set-up, not a pass.
void TestAccessibilityEvents::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() != QLatin1String("offscreen"),
             "the offscreen platform has no accessibility; run this on an X server with the "
             "accessibility bus (tests/support/with-accessibility-bus)");
    QAccessible::installUpdateHandler(recordNotificationEvent);
}

void TestAccessibilityEvents::init()
{
    QVERIFY(OpenWindow(form, TTicking::Running));
    QTRY_VERIFY(QAccessible::isActive());
    notificationEvents.clear();
}

void TestAccessibilityEvents::cleanup()
{
    form.reset();
}

// A screen reader says a notification when it is shown, reading its name
// then; a sentence must not replace another before that one was shown, and
// sentences asked for in quick succession (a held arrow key) are said once,
// the last one.
void TestAccessibilityEvents::rapidSentencesComeOutOnceInOrder()
{
    const QString shown = QStringLiteral("Byla vygenerována matice: 0 0 0, 0 0 0, 0 0 0");
    const QString operations =
        QStringLiteral("Transponovaná matice: 0 0 0, 0 0 0, 0 0 0. Součet matic: 0 0 0, 0 0 0, "
                       "0 0 0. Součin matic: 0 0 0, 0 0 0, 0 0 0");
    // Without the event loop in between, as fast as any user can be.
    form->TrackBar1->setValue(2);
    form->TrackBar1->setValue(3);
    form->Button2->click();
    QCOMPARE(shows(), 0);
    SayWaitingAnnouncement(*form);
    QCOMPARE(shows(), 1);
    form->Button3->click();
    SayWaitingAnnouncement(*form);
    SayWaitingAnnouncement(*form);

    QCOMPARE(notificationEvents, (QStringList{"name: " + shown, "show: " + shown, "hide: " + shown,
                                              "name: " + operations, "show: " + operations}));
}

QTEST_MAIN(TestAccessibilityEvents)
#include "tst_accessibility_events.moc"
