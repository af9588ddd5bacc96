// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "terminationsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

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

} // namespace

void QuitOnTerminationSignals(QCoreApplication &application)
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
        // Only the first signal asks: the handler gives way to the default
        // action, so that a second Ctrl+C ends a shutdown that hangs.
        action.sa_flags = SA_RESETHAND | SA_RESTART;
        sigaction(signalNumber, &action, nullptr);
    }
}
