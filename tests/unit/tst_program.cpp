// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The program around the window: the messages held while the application
// opens, and the end the termination signals bring, each in a child process
// of this test that quits as the program does.
#include "display.h"
#include "terminationsignals.h"
#include "timescale.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace
{

QStringList recordedMessages;

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    recordedMessages << text;
}

// Set where a case could not run here: the test then ends with SkipStatus,
// which CTest counts as skipped, not as passed.
bool skipped = false;
// What CTest takes for a skip (SKIP_RETURN_CODE, see matice_finish_tests).
constexpr int SkipStatus = 77;

// Set in the environment of the child that stands in for the program.
constexpr char ChildMode[] = "MATICE_TEST_SIGNALS_CHILD";
const int Deadline = scaledMilliseconds(60'000);

// The child: the program's event loop with its signal handling, and a
// shutdown that hangs for good when `hang` is set. It says "ready" once
// the handling is in place and "quitting" when its shutdown begins.
int runChild(int argc, char **argv, bool hang)
{
    QCoreApplication application(argc, argv);
    QuitOnTerminationSignals(application);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &application, [hang] {
        std::fputs("quitting\n", stdout);
        std::fflush(stdout);
        while (hang)
            pause();
    });
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// Whether the child has said `line`, waiting for it until the deadline.
bool waitForLine(QProcess &child, const QByteArray &line)
{
    QByteArray said = child.readAllStandardOutput();
    while (!said.contains(line + '\n')) {
        if (!child.waitForReadyRead(Deadline))
            return false;
        said += child.readAllStandardOutput();
    }
    return true;
}

// Where the symbolic link `path` points, as the kernel says.
QByteArray linkTarget(const QByteArray &path)
{
    char target[4096];
    const ssize_t length = ::readlink(path.constData(), target, sizeof target);
    return length > 0 ? QByteArray(target, length) : QByteArray();
}

// The file the kernel runs for this process where that is not this program:
// the emulator that binfmt_misc starts for a program of another processor
// (qemu-user). Such an emulator answers /proc/self/exe with the program, but
// leaves the main thread's own link in /proc/self/task as the kernel has it;
// natively both name the same file. The links are compared as read, since
// the emulator's file need not be visible where the test runs (a chroot).
// Empty when the program runs natively.
QString emulator()
{
    const QByteArray running =
        linkTarget("/proc/self/task/" + QByteArray::number(::getpid()) + "/exe");
    return running.isEmpty() || running == linkTarget("/proc/self/exe")
               ? QString()
               : QFile::decodeName(running);
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messagesHeldWhileOpeningAreNeverLost();
    void terminationSignals_data();
    void terminationSignals();
};

// A thread of the application may take the holding handler just before it is
// replaced and log after the held messages were passed on; that message must
// still reach the previous handler, after them.
void TestProgram::messagesHeldWhileOpeningAreNeverLost()
{
    recordedMessages.clear();
    const QtMessageHandler testHandler = qInstallMessageHandler(recordMessage);
    HoldMessages();
    const QtMessageHandler holding = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(holding);

    qWarning("while opening");
    QCOMPARE(recordedMessages, QStringList());
    PassOnHeldMessages();
    QCOMPARE(recordedMessages, QStringList{"while opening"});
    holding(QtWarningMsg, QMessageLogContext(), QStringLiteral("from a late thread"));
    qWarning("once open");
    const QtMessageHandler restored = qInstallMessageHandler(testHandler);

    QVERIFY(restored == recordMessage);
    QCOMPARE(recordedMessages, (QStringList{"while opening", "from a late thread", "once open"}));
}

void TestProgram::terminationSignals_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("hang");
    QTest::newRow("SIGTERM ends the loop") << int(SIGTERM) << false;
    QTest::newRow("SIGINT ends the loop") << int(SIGINT) << false;
    QTest::newRow("a second SIGINT ends a hung shutdown") << int(SIGINT) << true;
    QTest::newRow("a second SIGTERM ends a hung shutdown") << int(SIGTERM) << true;
}

// One signal ends the event loop and the program with status 0; during a
// shutdown that hangs, a second one of the same kind ends the program.
void TestProgram::terminationSignals()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, hang);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(ChildMode),
                       hang ? QStringLiteral("hang") : QStringLiteral("quit"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    const bool started = child.waitForStarted(Deadline);
    const QString runningUnder = started ? QString() : emulator();
    if (!started && child.error() == QProcess::FailedToStart && !runningUnder.isEmpty()) {
        // Qt's QProcess starts every child with clone(CLONE_PIDFD | CLONE_VFORK)
        // where the kernel has pidfds; qemu-user before 8.0 (Debian 12 has 7.2)
        // turns the vfork into a fork and refuses CLONE_PIDFD with EINVAL, and
        // Qt does not fall back to fork() then. That is the emulator the
        // project installs (Debian 12's), not a tool missing: a skip, which
        // says why, and no failure where every test tool must be there.
        skipped = true;
        QSKIP(qPrintable(QStringLiteral("under the emulator %1 no child starts (%2): qemu-user "
                                        "before 8.0 refuses the clone() with CLONE_PIDFD that "
                                        "QProcess starts children with")
                             .arg(runningUnder, child.errorString())));
    }
    QVERIFY2(started, qPrintable(child.errorString()));
    const auto cleanup = qScopeGuard([&child] {
        child.kill();
        child.waitForFinished(Deadline);
    });

    QVERIFY(waitForLine(child, "ready"));
    QCOMPARE(::kill(pid_t(child.processId()), signalNumber), 0);
    QVERIFY(waitForLine(child, "quitting"));
    if (hang)
        QCOMPARE(::kill(pid_t(child.processId()), signalNumber), 0);
    QVERIFY2(child.waitForFinished(Deadline), "the child did not end");

    if (hang) {
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), signalNumber);
    } else {
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }
}

int main(int argc, char *argv[])
{
    const QByteArray mode = qgetenv(ChildMode);
    if (!mode.isEmpty())
        return runChild(argc, argv, mode == "hang");
    QCoreApplication application(argc, argv);
    TestProgram test;
    // QtTest's status is its count of failures, which could be SkipStatus
    // itself; a failure is a failure here whatever else was skipped.
    const int failures = QTest::qExec(&test, argc, argv);
    return failures > 0 ? 1 : skipped ? SkipStatus : 0;
}

#include "tst_program.moc"
