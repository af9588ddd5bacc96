// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Program entry: answer the command line, seed the random generator, then the
// application in Czech, the one window, and the event loop until the window
// closes or the session asks the program to end. Nothing is saved.
#include "Unit1.h"
#include "commandline.h"
#include "display.h"
#include "icons.h"
#include "workspace.h"

#include <QLibraryInfo>
#include <QSocketNotifier>
#include <QTranslator>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

// The window is Czech whatever the locale, so the toolkit's own texts (the
// panes' context menus, standard dialogs) are too. Without the file the
// toolkit keeps its English, which is no reason to complain.
void SpeakCzech(QApplication &application)
{
    auto *translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_cs"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

// The signal handler's end of this pair is written, the event loop's end read.
int terminationPipe[2] = {-1, -1};

// A handler may do next to nothing safely: it only wakes the event loop.
void WakeEventLoop(int signalNumber)
{
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const auto written = write(terminationPipe[1], &byte, 1);
    errno = savedErrno;
}

// A desktop session's logout sends SIGTERM and Ctrl+C in a terminal SIGINT.
// Either ends the event loop as closing the window does, so the window and the
// application are destroyed in order and the exit status is 0. A signal the
// parent had ignored (SIGINT for a job started in the background) stays
// ignored.
void QuitOnTerminationSignals(QApplication &application)
{
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, terminationPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        char byte = 0;
        while (read(terminationPipe[0], &byte, 1) > 0) {
        }
        QCoreApplication::quit();
    });
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        struct sigaction previous = {};
        sigaction(signalNumber, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction action = {};
        action.sa_handler = WakeEventLoop;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(signalNumber, &action, nullptr);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (const auto status = AnswerCommandLine(argc, argv))
        return *status;
    SeedRandom();
    const auto application = OpenApplication(argc, argv);
    QuitOnTerminationSignals(*application);
    SpeakCzech(*application);
    // Lets desktops match the window to its installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.matice.Matice"));
    TForm1 form;
    form.show();
    // Only once the window exists: X11 would otherwise give the new window the
    // application icon first, all five images of it, and replace it at once
    // with the window's own.
    application->setWindowIcon(ApplicationIcon());
    return application->exec();
}
