// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Long seeded runs of random use on the offscreen platform. After every step
// the window must match what the actions imply and keep the rules that no
// sequence may break; a failure names the seed and the step, and
//     MATICE_RANDOM_SEED=<seed> MATICE_RANDOM_STEPS=<steps> tst_randomuse
// replays exactly that run.
#include "randomuser.h"
#include "ticker.h"
#include "windowfixture.h"
#include "workspace.h"

#include <QTest>

#include <deque>

class TestRandomUse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomUse_data();
    void randomUse();
};

void TestRandomUse::randomUse_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("steps");
    const QByteArray seed = qgetenv("MATICE_RANDOM_SEED");
    if (!seed.isEmpty()) {
        const int steps = qEnvironmentVariableIntValue("MATICE_RANDOM_STEPS");
        QTest::newRow("from the environment") << seed.toULongLong() << (steps > 0 ? steps : 5000);
        return;
    }
    for (const quint64 each : {1u, 2u, 3u, 20240601u, 4000000007u})
        QTest::addRow("seed %llu", static_cast<unsigned long long>(each)) << each << 4000;
}

void TestRandomUse::randomUse()
{
    QFETCH(quint64, seed);
    QFETCH(int, steps);
    // Every run starts from the state the program starts in, with the
    // generator at a seed of its own; ticks come from the steps, not from the
    // clock.
    std::unique_ptr<TForm1> form;
    QVERIFY(OpenWindow(form, TTicking::Stopped));
    RandomSeed = static_cast<std::uint32_t>(seed * 2654435761u);

    RandomUser user(*form, seed);
    std::deque<QString> recent;
    for (int step = 1; step <= steps; ++step) {
        recent.push_back(user.step());
        if (recent.size() > 6)
            recent.pop_front();
        QCoreApplication::processEvents();
        const QStringList problems = user.problems();
        if (!problems.isEmpty()) {
            QStringList history(recent.begin(), recent.end());
            const QString message =
                QStringLiteral("seed %1, step %2, after: %3\n  %4\n  replay: MATICE_RANDOM_SEED=%1 "
                               "MATICE_RANDOM_STEPS=%2 tst_randomuse")
                    .arg(seed)
                    .arg(step)
                    .arg(history.join(QStringLiteral("; ")), problems.join(QStringLiteral("\n  ")));
            QFAIL(qPrintable(message));
        }
    }
    QVERIFY(!form->Timer1->isActive());
}

QTEST_MAIN(TestRandomUse)
#include "tst_randomuse.moc"
