// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// A long ordinary session, scripted: hundreds of each command by real clicks,
// thousands of ticks, size changes, typing, resizing and hiding in between.
// It is the run that the memory checker watches (CMake runs it under
// Valgrind's memcheck, on a build without sanitizers); on its own it checks
// only that the session ends where the script leads.
#include "Unit1.h"
#include "ticker.h"
#include "workspace.h"

#include <QTest>

namespace
{

constexpr int Rounds = 300;
constexpr int TicksPerRound = 20;

void clickEachCommand(TForm1 &form)
{
    for (QPushButton *button : {form.Button1, form.Button2, form.Button3, form.Button4}) {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
}

void disturb(TForm1 &form, int round)
{
    QTest::keyClicks(form.Memo1, QStringLiteral("12 x"));
    QTest::keyClicks(form.Edit1, QStringLiteral("5"));
    switch (round / 10 % 3) {
    case 0:
        form.resize(1, 1);
        break;
    case 1:
        form.resize(3000, 2000);
        break;
    case 2:
        form.hide();
        QCoreApplication::processEvents();
        form.show();
        break;
    }
    QCoreApplication::processEvents();
    form.resize(792, 566);
}

} // namespace

class TestSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void session();
};

void TestSession::session()
{
    TForm1 form;
    form.Timer1->stop(); // the script ticks
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    for (int round = 0; round < Rounds; ++round) {
        form.TrackBar1->setValue(2 + round % 4);
        clickEachCommand(form);
        for (int tick = 0; tick < TicksPerRound; ++tick) {
            form.Timer1Timer();
            QCoreApplication::processEvents();
        }
        if (round % 10 == 9)
            disturb(form, round);
    }

    // The last round charted a 5 x 5 product, and 6000 ticks end a pass.
    QCOMPARE(MatrixSize, 5);
    QCOMPARE(form.Memo4->lines().size(), 6);
    QVERIFY(form.Label4->isVisible());
    QCOMPARE(CreditsPos, Rounds * TicksPerRound % 32 == 0 ? 32 : Rounds * TicksPerRound % 32);
}

QTEST_MAIN(TestSession)
#include "tst_session.moc"
