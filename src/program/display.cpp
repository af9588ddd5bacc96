// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "display.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace
{

// Messages that arrive while the application connects to the display. They
// are passed on once it is connected, or with the fatal message that ends a
// failed start for any other reason, and dropped if no display could be
// reached, since they only tell that failure at length.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// The application's constructor may start threads (the accessibility bridge,
// the platform's event reader) that log while it still runs.
std::mutex heldMessagesLock;
std::vector<HeldMessage> heldMessages;
// Guarded by heldMessagesLock. Once cleared, a message that still reaches
// holdMessage goes straight on: a thread may have taken the handler just
// before it was replaced and be waiting for the lock.
bool holding = false;
QtMessageHandler previousHandler = nullptr;

// What the X11 and Wayland plugins report when the display they were to
// open is not there. Any other failure, such as an unknown platform, is not
// a missing display.
bool TellsMissingDisplay(const HeldMessage &message)
{
    return message.text.startsWith(QLatin1String("could not connect to display")) ||
           message.text.startsWith(QLatin1String("Failed to create wl_display"));
}

// Called with heldMessagesLock held.
void passOnHeld()
{
    for (const HeldMessage &message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previousHandler(message.type, context, message.text);
    }
    heldMessages.clear();
}

QString missingDisplay()
{
    QStringList tried;
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty())
            tried << QLatin1String(name) + u'=' + QString::fromLocal8Bit(value);
    }
    if (tried.isEmpty())
        return QStringLiteral("DISPLAY and WAYLAND_DISPLAY are not set");
    return QStringLiteral("cannot open ") + tried.join(QStringLiteral(" or "));
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const std::lock_guard lock(heldMessagesLock);
    if (!holding) {
        previousHandler(type, context, text);
        return;
    }
    heldMessages.push_back({type, QByteArray(context.category), text});
    if (type != QtFatalMsg)
        return;
    // Ended here rather than by Qt's abort, which would leave a crash dump
    // for what is a failure to start, not a fault.
    // A departure: docs/behaviour.md, "No display: one line".
    if (std::any_of(heldMessages.begin(), heldMessages.end(), TellsMissingDisplay))
        std::fprintf(stderr, "matice: no display found: %s\n", qPrintable(missingDisplay()));
    else
        passOnHeld();
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void HoldMessages()
{
    {
        const std::lock_guard lock(heldMessagesLock);
        holding = true;
    }
    previousHandler = qInstallMessageHandler(holdMessage);
}

void PassOnHeldMessages()
{
    {
        const std::lock_guard lock(heldMessagesLock);
        passOnHeld();
        holding = false;
    }
    qInstallMessageHandler(previousHandler);
}

std::unique_ptr<QApplication> OpenApplication(int &argc, char **argv)
{
    HoldMessages();
    auto application = std::make_unique<QApplication>(argc, argv);
    PassOnHeldMessages();
    return application;
}
