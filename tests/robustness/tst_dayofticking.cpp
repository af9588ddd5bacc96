// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// A day of the window left open: 864,000 ticks, ten a second for 24 hours,
// driven directly with the window painting between them as the event loop
// would. Resident memory may not grow by a mebibyte over the day, and the
// credits line must still be drawn where it belongs afterwards. CMake runs it
// on a build without sanitizers, whose resident size means what it says.
#include "Unit1.h"
#include "ticker.h"
#include "workspace.h"

#include <QFile>
#include <QTest>

#ifdef Q_OS_WIN
// psapi.h needs the types that windows.h declares.
#include <windows.h>

#include <psapi.h>
#endif

namespace
{

constexpr int TicksPerDay = 24 * 60 * 60 * 10;
constexpr int TicksPerPass = 32;
// Repaints are batched by the event loop; letting it run every few ticks
// keeps the run short and still paints every character drawn.
constexpr int TicksPerPaint = 4;

#ifdef Q_OS_WIN
// Windows calls the resident memory the working set.
qint64 residentKiB()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<qint64>(counters.WorkingSetSize / 1024);
}
#else
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
#endif

void tick(TForm1 &form, int count)
{
    for (int i = 1; i <= count; ++i) {
        form.Timer1Timer();
        if (i % TicksPerPaint == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

// Where character `position` of the credits line sits on the window now.
QRect characterBox(const TForm1 &form, int position)
{
    const QRect frame = form.frameGeometry();
    return QRect(frame.width() / 2 - 230 + 13 * position, frame.height() - 50, 13, 20);
}

// The ticker writes in black or a shade of red: no green, no blue.
bool hasCreditsInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.green() == 0 && colour.blue() == 0)
                return true;
        }
    return false;
}

// One full pass, then every character that is not a blank must show ink in
// its own box, and the boxes just past the line and above it none.
QStringList misplacedCharacters(TForm1 &form)
{
    tick(form, TicksPerPass);
    QStringList problems;
    for (int position = 1; position <= TicksPerPass; ++position) {
        const QRect box = characterBox(form, position);
        if (CreditsText.at(position - 1).isSpace())
            continue;
        if (!hasCreditsInk(form.grab(box).toImage()))
            problems << QStringLiteral("no ink for character %1 at (%2, %3)")
                            .arg(position)
                            .arg(box.x())
                            .arg(box.y());
    }
    for (const QRect &outside :
         {characterBox(form, TicksPerPass + 1), characterBox(form, 1).translated(0, -20)})
        if (hasCreditsInk(form.grab(outside).toImage()))
            problems << QStringLiteral("ink outside the line at (%1, %2)")
                            .arg(outside.x())
                            .arg(outside.y());
    return problems;
}

} // namespace

class TestDayOfTicking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aDayOfTicking();
};

void TestDayOfTicking::aDayOfTicking()
{
    TForm1 form;
    form.Timer1->stop(); // ticks come from here, not from the clock
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Warm up: the first passes load fonts and grow caches once.
    tick(form, 100 * TicksPerPass);
    QStringList problems = misplacedCharacters(form);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

    const qint64 before = residentKiB();
    QVERIFY(before > 0);
    for (int hour = 1; hour <= 24; ++hour) {
        tick(form, TicksPerDay / 24);
        qInfo("after hour %d: resident %lld KiB (%+lld KiB)", hour, residentKiB(),
              residentKiB() - before);
    }
    const qint64 growth = residentKiB() - before;
    QVERIFY2(growth < 1024,
             qPrintable(QStringLiteral("resident memory grew by %1 KiB").arg(growth)));
    QCOMPARE(CreditsPos, TicksPerPass);

    // Still in place, and still following the window when it is resized.
    problems = misplacedCharacters(form);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    form.resize(1000, 700);
    QCoreApplication::processEvents();
    problems = misplacedCharacters(form);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

QTEST_MAIN(TestDayOfTicking)
#include "tst_dayofticking.moc"
