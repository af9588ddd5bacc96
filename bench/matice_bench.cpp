// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// In-process measurements for scripts/bench: the cost of one ticker step and
// of each button handler. Run natively it times them; run under callgrind
// (with --instr-atstart=no --collect-atstart=no) it collects only the measured
// calls, so the instruction totals belong to them alone. Before measuring
// ticks it checks that they really paint, so a figure is never the cost of
// doing nothing.
//
//   matice_bench ticks matice|floor|floor-whole COUNT
//   matice_bench commands REPETITIONS
//   matice_bench smoke          (a quick run of both, for the test suite)
//
// Results are printed as key=value lines.
#include "Unit1.h"
#include "floorwindow.h"

#include <QApplication>
#include <QTest>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
// Without valgrind's headers (the test machine need not have them) the
// program can still time; the requests to callgrind do nothing.
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name) static_cast<void>(name)
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

class PaintCounter : public QObject
{
public:
    int total = 0;
    std::map<QString, int> byWidget;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++total;
            const QString name = watched->objectName();
            ++byWidget[name.isEmpty() ? QString::fromLatin1(watched->metaObject()->className())
                                      : name];
        }
        return false;
    }
};

qint64 median(std::vector<qint64> values)
{
    if (values.empty())
        return 0;
    auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void print(const char *key, qint64 value)
{
    std::printf("%s=%lld\n", key, static_cast<long long>(value));
}

// Shows the window and lets it finish its first paint.
bool showSettled(QWidget &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QCoreApplication::processEvents();
    return true;
}

qint64 nanosecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
}

// One tick as the event loop would deliver it: the step, then the paint
// events it caused.
qint64 timedTick(const std::function<void()> &tick)
{
    CALLGRIND_TOGGLE_COLLECT;
    const auto start = Clock::now();
    tick();
    QCoreApplication::processEvents();
    const qint64 elapsed = nanosecondsSince(start);
    CALLGRIND_TOGGLE_COLLECT;
    return elapsed;
}

struct TickResult {
    int paintsInCheck = 0;
    qint64 medianNanoseconds = 0;
};

// A pass of 32 ticks first (warming caches, checking that paint events
// happen), then `count` measured ticks.
TickResult measureTicks(const std::function<void()> &tick, int count)
{
    TickResult result;
    CALLGRIND_START_INSTRUMENTATION;
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    for (int i = 0; i < 32; ++i) {
        tick();
        QCoreApplication::processEvents();
    }
    qApp->removeEventFilter(&counter);
    result.paintsInCheck = counter.total;
    for (const auto &[name, paints] : counter.byWidget)
        std::printf("check_paints.%s=%d\n", qPrintable(name), paints);

    std::vector<qint64> times;
    times.reserve(count);
    for (int i = 0; i < count; ++i)
        times.push_back(timedTick(tick));
    result.medianNanoseconds = median(times);
    return result;
}

int runTicks(const QString &which, int count)
{
    TickResult result;
    if (which == QLatin1String("matice")) {
        TForm1 form;
        form.Timer1->stop();
        if (!showSettled(form))
            return 2;
        result = measureTicks([&form] { form.Timer1Timer(); }, count);
    } else {
        FloorWindow floor(which == QLatin1String("floor-whole") ? FloorWindow::Repaint::WholeWindow
                                                                : FloorWindow::Repaint::Character);
        floor.timer()->stop();
        if (!showSettled(floor))
            return 2;
        result = measureTicks([&floor] { floor.tick(); }, count);
    }
    print("check_paints", result.paintsInCheck);
    print("ticks", count);
    print("tick_median_ns", result.medianNanoseconds);
    if (result.paintsInCheck == 0) {
        std::fprintf(stderr, "matice_bench: ticks of %s painted nothing\n", qPrintable(which));
        return 1;
    }
    return 0;
}

struct Command {
    const char *name;
    void (TForm1::*handler)();
};

constexpr Command Commands[] = {
    {"Button1Click", &TForm1::Button1Click},
    {"Button2Click", &TForm1::Button2Click},
    {"Button3Click", &TForm1::Button3Click},
    {"Button4Click", &TForm1::Button4Click},
};

// Each handler in turn, many times over, at size 5. One round of all four
// first, so that show, operations and chart find a filled matrix and its
// product. Under callgrind each handler's calls end in a dump of their own.
int runCommands(int repetitions)
{
    TForm1 form;
    form.Timer1->stop();
    if (!showSettled(form))
        return 2;
    form.TrackBar1->setValue(5);
    CALLGRIND_START_INSTRUMENTATION;
    for (const Command &command : Commands) {
        (form.*command.handler)();
        QCoreApplication::processEvents();
    }
    print("repetitions", repetitions);
    for (const Command &command : Commands) {
        std::vector<qint64> handler;
        std::vector<qint64> repaint;
        for (int i = 0; i < repetitions; ++i) {
            CALLGRIND_TOGGLE_COLLECT;
            auto start = Clock::now();
            (form.*command.handler)();
            handler.push_back(nanosecondsSince(start));
            CALLGRIND_TOGGLE_COLLECT;
            start = Clock::now();
            QCoreApplication::processEvents();
            repaint.push_back(nanosecondsSince(start));
        }
        CALLGRIND_DUMP_STATS_AT(command.name);
        std::printf("%s.median_ns=%lld\n", command.name, static_cast<long long>(median(handler)));
        std::printf("%s.repaint_median_ns=%lld\n", command.name,
                    static_cast<long long>(median(repaint)));
    }
    return 0;
}

int runSmoke()
{
    for (const char *which : {"floor", "floor-whole", "matice"}) {
        if (const int failed = runTicks(QLatin1String(which), 3))
            return failed;
    }
    return runCommands(3);
}

int usage()
{
    std::fprintf(stderr, "usage: matice_bench ticks matice|floor|floor-whole COUNT\n"
                         "       matice_bench commands REPETITIONS\n"
                         "       matice_bench smoke\n");
    return 64;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString mode = arguments.value(1);
    bool numeric = false;
    if (mode == QLatin1String("ticks") && arguments.size() == 4) {
        const int count = arguments.at(3).toInt(&numeric);
        return numeric && count > 0 ? runTicks(arguments.at(2), count) : usage();
    }
    if (mode == QLatin1String("commands") && arguments.size() == 3) {
        const int repetitions = arguments.at(2).toInt(&numeric);
        return numeric && repetitions > 0 ? runCommands(repetitions) : usage();
    }
    if (mode == QLatin1String("smoke") && arguments.size() == 2)
        return runSmoke();
    return usage();
}
