// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include "accessiblememo.h"
#include "systemannouncement.h"

#include <QAccessibleWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

namespace
{

// The notification a command's outcome is spoken through: an object of the
// window, not a widget, so it has no pixels, no place in the layout and no
// place among the window's accessible children (flat review never meets it).
//
// A departure: docs/behaviour.md, "Screen-reader announcements".
//
// Why a notification: Qt 6.4 has no announcement event, and Orca 43 has no
// handler for AT-SPI's object:announcement; its live regions work only in web
// content. What Orca 43 does speak unasked, whatever has the focus, is an
// object of role notification whose state "showing" turns on (its default
// script's onShowingChanged): it says the role and the name. Qt's AT-SPI
// bridge turns ObjectShow and ObjectHide into exactly that state change, and
// NameChanged into a name change, for any accessible interface, widget or not.
//
// Sentences asked for in quick succession (a slider's key held down, say)
// are coalesced: only the last one within AnnouncementDelay is said. A screen
// reader handles the show event some time after it is sent and then reads the
// notification's name; were a newer sentence already in place, the older
// would be lost and the newer said twice.
class TAnnouncement : public QObject
{
    Q_OBJECT
public:
    explicit TAnnouncement(QWidget &window) : QObject(&window), delay(this)
    {
        delay.setSingleShot(true);
        delay.setInterval(AnnouncementDelay);
        connect(&delay, &QTimer::timeout, this, &TAnnouncement::say);
    }

    void ask(const QString &sentence)
    {
        pending = sentence;
        delay.start();
    }

    void sayNow()
    {
        if (!delay.isActive())
            return;
        delay.stop();
        say();
    }

    QString pending;  // the newest sentence asked for
    QString sentence; // the sentence said last, the notification's name
    bool showing = false;

private:
    void say();

    QTimer delay;
};

class AccessibleAnnouncement : public QAccessibleInterface
{
public:
    explicit AccessibleAnnouncement(TAnnouncement *announcement) : announcement(announcement) {}

    bool isValid() const override { return announcement != nullptr; }
    QObject *object() const override { return announcement; }
    QWindow *window() const override { return windowWidget()->windowHandle(); }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(windowWidget());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? announcement->sentence : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !announcement->showing;
        state.readOnly = true;
        return state;
    }

private:
    QWidget *windowWidget() const { return static_cast<QWidget *>(announcement->parent()); }

    TAnnouncement *announcement;
};

// Qt asks the factory with each class name up the object's class chain, the
// most derived first, so subclasses of these classes get the same roles.
QAccessibleInterface *accessibleRoleFor(const QString &className, QObject *object)
{
    if (className == QLatin1String("TAnnouncement"))
        return new AccessibleAnnouncement(static_cast<TAnnouncement *>(object));
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget == nullptr)
        return nullptr;
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("TImage"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("TMemo"))
        return NewAccessibleMemo(static_cast<QPlainTextEdit *>(widget));
    return nullptr;
}

void notify(TAnnouncement &announcement, QAccessible::Event type)
{
    QAccessibleEvent event(&announcement, type);
    QAccessible::updateAccessibility(&event);
}

TAnnouncement *announcementOf(const QWidget &window)
{
    return window.findChild<TAnnouncement *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

void InstallAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleRoleFor);
        return true;
    }();
    Q_UNUSED(installed);
}

void TAnnouncement::say()
{
    // Hidden first, so that each sentence appears as a new notification even
    // when the previous one is still showing.
    if (showing) {
        showing = false;
        notify(*this, QAccessible::ObjectHide);
    }
    sentence = pending;
    notify(*this, QAccessible::NameChanged);
    showing = true;
    notify(*this, QAccessible::ObjectShow);
    SayThroughSystem(*static_cast<QWidget *>(parent()), sentence);
}

void Announce(QWidget &window, const QString &sentence)
{
    InstallAccessibleRoles();
    TAnnouncement *announcement = announcementOf(window);
    if (announcement == nullptr)
        announcement = new TAnnouncement(window);
    announcement->ask(sentence);
}

void SayWaitingAnnouncement(QWidget &window)
{
    if (TAnnouncement *announcement = announcementOf(window))
        announcement->sayNow();
}

QString LastAnnouncement(const QWidget &window)
{
    const TAnnouncement *announcement = announcementOf(window);
    return announcement != nullptr ? announcement->sentence : QString();
}

#include "accessibility.moc"
