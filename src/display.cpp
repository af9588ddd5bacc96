#include "display.h"

#include <QByteArray>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

// Messages that arrive while the application connects to the display. They
// are passed on once it is connected, and dropped if it cannot connect, since
// they only tell the same failure at length.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::vector<HeldMessage> heldMessages;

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
    // Qt's only fatal message while it opens the application is the one that
    // says no platform plugin could open a display.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "matice: no display found: %s\n", qPrintable(missingDisplay()));
        std::_Exit(EXIT_FAILURE);
    }
    heldMessages.push_back({type, QByteArray(context.category), text});
}

void passOnHeldMessages()
{
    for (const HeldMessage &message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}

} // namespace

std::unique_ptr<QApplication> OpenApplication(int &argc, char **argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    passOnHeldMessages();
    return application;
}
