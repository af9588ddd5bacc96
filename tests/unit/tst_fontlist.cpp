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
    QTest::newRow("sorted ignoring case")
        << QStringList{"courier", "Zapf", "arial", "Droid", "DejaVu Sans"}
        << QStringList{"arial", "courier", "Default", "DejaVu Sans", "Droid", "Zapf"};
    QTest::newRow("neighbour equal but for case left out")
        << QStringList{"Arial", "ARIAL", "arial", "Courier"}
        << QStringList{"Arial", "Courier", "Default"};
    QTest::newRow("equal names apart both stay, in their order")
        << QStringList{"Arial", "Courier", "arial"}
        << QStringList{"Arial", "arial", "Courier", "Default"};
    QTest::newRow("a family named like the pseudo-entry right after it")
        << QStringList{"DEFAULT", "Tahoma"} << QStringList{"Default", "Tahoma"};
    QTest::newRow("the same family later")
        << QStringList{"Tahoma", "default"} << QStringList{"Default", "default", "Tahoma"};
    // Qt names a family from more than one foundry once per foundry.
    QTest::newRow("a family from two foundries, once by its name")
        << QStringList{"C059 [UKWN]", "C059 [urw]", "DejaVu Sans"}
        << QStringList{"C059", "Default", "DejaVu Sans"};
    QTest::newRow("foundries that differ in case and a trailing blank")
        << QStringList{"D050000L [urw]", "D050000L [URW ]", "Nimbus Sans [urw]",
                       "Nimbus Sans [URW ]", "Nimbus Sans [UKWN]"}
        << QStringList{"D050000L", "Default", "Nimbus Sans"};
    // As Qt 6.4 lists a Debian 12 desktop with fonts-urw-base35 beside the
    // DejaVu and Liberation fonts (its generic names left out): entry 1 is
    // D050000L and entry 13 Nimbus Roman, where the names with their
    // foundries would give C059 [urw] and Liberation Serif.
    const QStringList urwDesktop =
        QStringLiteral("C059 [UKWN]|C059 [urw]|D050000L [urw]|D050000L [URW ]|"
                       "DejaVu Math TeX Gyre|DejaVu Sans|DejaVu Sans Condensed|DejaVu Sans Mono|"
                       "DejaVu Serif|DejaVu Serif Condensed|Liberation Mono|Liberation Sans|"
                       "Liberation Serif|Nimbus Mono PS [urw]|Nimbus Mono PS [UKWN]|"
                       "Nimbus Roman [urw]|Nimbus Roman [UKWN]|Nimbus Sans [urw]|"
                       "Nimbus Sans [URW ]|Nimbus Sans [UKWN]|Nimbus Sans Narrow [urw]|"
                       "Nimbus Sans Narrow [UKWN]|P052 [urw]|P052 [UKWN]|"
                       "Standard Symbols PS [URW ]|Standard Symbols PS [urw]|URW Bookman [urw]|"
                       "URW Bookman [UKWN]|URW Gothic [UKWN]|URW Gothic [urw]|Z003 [urw]|"
                       "Z003 [UKWN]")
            .split(u'|');
    const QStringList urwList =
        QStringLiteral("C059|D050000L|Default|DejaVu Math TeX Gyre|DejaVu Sans|"
                       "DejaVu Sans Condensed|DejaVu Sans Mono|DejaVu Serif|"
                       "DejaVu Serif Condensed|Liberation Mono|Liberation Sans|Liberation Serif|"
                       "Nimbus Mono PS|Nimbus Roman|Nimbus Sans|Nimbus Sans Narrow|P052|"
                       "Standard Symbols PS|URW Bookman|URW Gothic|Z003")
            .split(u'|');
    QTest::newRow("a desktop with URW's fonts") << urwDesktop << urwList;
}

void TestFontList::fontList()
{
    QFETCH(QStringList, families);
    QFETCH(QStringList, list);
    QCOMPARE(FontListOf(families), list);
}

QTEST_GUILESS_MAIN(TestFontList)
#include "tst_fontlist.moc"
