// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The font list built from the installed families, without a display.
#include "fontlist.h"

#include <QTest>

class TestFontList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fontList_data();
    void fontList();
};

void TestFontList::fontList_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("no families") << QStringList{} << QStringList{"Default"};
    // "Default" is sorted in like a family: before "DejaVu Sans", as f comes before j.
    QTest::newRow("sorted ignoring case")
        << QStringList{"courier", "Zapf", "arial", "Droid", "DejaVu Sans"}
        << QStringList{"arial", "courier", "Default", "DejaVu Sans", "Droid", "Zapf"};
    // Of a run of equal neighbours the first spelling stays.
    QTest::newRow("neighbour equal but for case left out")
        << QStringList{"Arial", "ARIAL", "arial", "Courier"}
        << QStringList{"Arial", "Courier", "Default"};
    // Courier parts the two spellings in the input, and both survive although sorting brings them
    // together. Duplicates are therefore judged in the order given, and equal names must keep that
    // order when sorted.
    QTest::newRow("equal names apart both stay, in their order")
        << QStringList{"Arial", "Courier", "arial"}
        << QStringList{"Arial", "arial", "Courier", "Default"};
    // The first family counts as a neighbour of the pseudo-entry, so "DEFAULT" is dropped and the
    // spelling "Default" stays.
    QTest::newRow("a family named like the pseudo-entry right after it")
        << QStringList{"DEFAULT", "Tahoma"} << QStringList{"Default", "Tahoma"};
    // With Tahoma in between, "default" is no neighbour and stays, after the pseudo-entry that it
    // equals.
    QTest::newRow("the same family later")
        << QStringList{"Tahoma", "default"} << QStringList{"Default", "default", "Tahoma"};
}

void TestFontList::fontList()
{
    QFETCH(QStringList, families);
    QFETCH(QStringList, list);
    QCOMPARE(FontListOf(families), list);
}

QTEST_GUILESS_MAIN(TestFontList)
#include "tst_fontlist.moc"
