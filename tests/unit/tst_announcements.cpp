// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The sentences a screen reader is given, built from the texts the window
// shows, without a window: panes, the operations' three panes, the
// statistics, and the chart's bars in drawing order.
#include "announcements.h"
#include "matrixrows.h"

#include <QTest>

class TestAnnouncements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pane_data();
    void pane();
    void panesAndStatistics();
    void chartDescription_data();
    void chartDescription();
};

void TestAnnouncements::pane_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("empty pane") << QStringList{} << QString();
    QTest::newRow("a heading alone keeps its words")
        << QStringList{"Byla vygenerována matice 3 x 3"} << "Byla vygenerována matice 3 x 3";
    // The show command's heading ends in ": " and its rows in blanks.
    QTest::newRow("listed matrix")
        << QStringList{"Byla vygenerována matice: ", "1   2   ", "3   4   "}
        << "Byla vygenerována matice: 1 2, 3 4";
    QTest::newRow("aligned rows") << QStringList{"Součin matic", "  81  56  62", "  56  69  71",
                                                 "  62  71 133"}
                                  << "Součin matic: 81 56 62, 56 69 71, 62 71 133";
}

void TestAnnouncements::pane()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, sentence);
    QCOMPARE(PaneSentence(lines), sentence);
}

void TestAnnouncements::panesAndStatistics()
{
    QCOMPARE(PanesSentence({{"Transponovaná matice", "1   3   ", "2   4   "},
                            {"Součet matic", "   2   5", "   5   8"},
                            {"Součin matic", "   5  11", "  11  25"}}),
             QStringLiteral("Transponovaná matice: 1 3, 2 4. Součet matic: 2 5, 5 8. "
                            "Součin matic: 5 11, 11 25"));
    QCOMPARE(StatisticsSentence({"Min = 5", "Max = 25", "Suma = 52", "Pruměr = 1,56"}),
             QStringLiteral("Min = 5; Max = 25; Suma = 52; Pruměr = 1,56"));
}

void TestAnnouncements::chartDescription_data()
{
    QTest::addColumn<Rows>("cells");
    QTest::addColumn<QString>("values");
    // Not symmetric, so that the column-by-column bar order shows: bar k is
    // cell [k % n + 1][k / n + 1].
    QTest::newRow("size 2") << Rows{{1, 2}, {3, 4}} << "1, 3, 2, 4";
    QTest::newRow("size 3") << Rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}} << "1, 4, 7, 2, 5, 8, 3, 6, 9";
}

void TestAnnouncements::chartDescription()
{
    QFETCH(Rows, cells);
    QFETCH(QString, values);
    // Cells outside the block would show up as 77 if they were read.
    QCOMPARE(ChartDescription(matrixOf(cells), int(cells.size())),
             QStringLiteral("Sloupcový graf prvků matice součinů, hodnoty sloupců zleva: ") +
                 values);
}

QTEST_GUILESS_MAIN(TestAnnouncements)
#include "tst_announcements.moc"
