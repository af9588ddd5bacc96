// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The workspace without a window: the random generator's sequence and the
// text forms of numbers and rows.
#include "workspace.h"

#include <QTest>

// Checks the workspace functions against fixed expected values, with no window needed. The random
// tests follow RandomSeed, the state the draws share, through exact sequences, so init() puts it
// back to 0 before each test function and each data row. The text tests pass numbers and matrix
// rows through the formatting functions and compare whole strings, spaces included. The last two
// tests cover matrix storage and the reset of the shared workspace variables; init() does not
// clear those, so a test that changes them must restore them itself.
class TestWorkspace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { RandomSeed = 0; }

    void randomSequence_data();
    void randomSequence();
    void oneGeneratorForAllRanges();
    void seedingChangesTheSeed();

    void decimalText_data();
    void decimalText();
    void rows_data();
    void rows();
    void cellsAreIndependentAndStartAtZero();
    void resetReturnsToTheStart();
};

void TestWorkspace::randomSequence_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QList<int>>("values");
    // The worked sequence from seed 0: every range passes through the same
    // six seeds, and each value is the top of range x seed.
    QTest::newRow("digits for the fill") << 9 << QList<int>{0, 0, 7, 1, 2, 6};
    // Third draw: 256 x 3698175007 / 2^32 is about 220.4, cut to 220.
    QTest::newRow("reds for the ticker") << 256 << QList<int>{0, 8, 220, 51, 69, 171};
    // A seed is below 2^32, so range 1 always cuts to 0; only the seed check shows that the draw
    // happened.
    QTest::newRow("range 1 gives 0 and still advances") << 1 << QList<int>{0, 0, 0, 0, 0, 0};
    // The product needs 64 bits. The second draw is just under half of seed 134775814,
    // 67387906.97, and is cut rather than rounded up to 67387907.
    QTest::newRow("largest range")
        << std::numeric_limits<int>::max()
        << QList<int>{0, 67387906, 1849087502, 435039309, 586093958, 1442366880};
}

void TestWorkspace::randomSequence()
{
    QFETCH(int, range);
    QFETCH(QList<int>, values);
    // The seeds do not depend on the range, so one list serves the four rows. It holds six, so a
    // row may not list more values than that.
    const QList<quint32> seeds{1u, 134775814u, 3698175007u, 870078620u, 1172187917u, 2884733762u};
    for (qsizetype i = 0; i < values.size(); ++i) {
        QCOMPARE(RandomBelow(range), values[i]);
        QCOMPARE(RandomSeed, seeds[i]);
    }
}

void TestWorkspace::oneGeneratorForAllRanges()
{
    // A draw of one range moves the sequence that the other range reads next.
    QCOMPARE(RandomBelow(9), 0);
    // A separate generator for this range would still be at its first seed, 1, and give 0 instead
    // of 8.
    QCOMPARE(RandomBelow(256), 8);
    QCOMPARE(RandomBelow(9), 7);
    QCOMPARE(RandomBelow(256), 51);
}

void TestWorkspace::seedingChangesTheSeed()
{
    // Two readings of a nanosecond clock a moment apart do not agree in
    // their low bits; spin until the clock has moved rather than sleep.
    SeedRandom();
    const quint32 first = RandomSeed;
    // The limit makes a clock that never moves fail the check below instead of hanging the test.
    for (int attempt = 0; attempt < 1000000 && RandomSeed == first; ++attempt)
        SeedRandom();
    QVERIFY(RandomSeed != first);
}

void TestWorkspace::decimalText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("product cell") << 320 << "320";
    QTest::newRow("no grouping") << 100000 << "100000";
    QTest::newRow("negative") << -42 << "-42";
    // The positive counterpart of this value does not fit in an int, so a conversion that negates
    // first would overflow.
    QTest::newRow("lowest") << std::numeric_limits<int>::min() << "-2147483648";
}

void TestWorkspace::decimalText()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(DecimalText(value), text);
}

void TestWorkspace::rows_data()
{
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<QString>("spaced");
    QTest::addColumn<QString>("aligned");
    // The spaced form puts three spaces after each number, the last included; the aligned form
    // pads on the left to four characters.
    QTest::newRow("digits") << QList<int>{3, 0, 8} << "3   0   8   "
                            << "   3   0   8";
    QTest::newRow("sums and products") << QList<int>{6, 12, 0} << "6   12   0   "
                                       << "   6  12   0";
    QTest::newRow("four digits fill the column") << QList<int>{1234, 5} << "1234   5   "
                                                 << "1234   5";
    // 12345 is printed whole and pushes the rest one place right; 320 still takes its four
    // characters, which leaves one space between them.
    QTest::newRow("five digits overflow it")
        << QList<int>{12345, 320, 7, 0, 16} << "12345   320   7   0   16   "
        << "12345 320   7   0  16";
}

void TestWorkspace::rows()
{
    QFETCH(QList<int>, cells);
    QFETCH(QString, spaced);
    QFETCH(QString, aligned);
    TMatrix matrix;
    const int size = int(cells.size());
    for (int column = 1; column <= size; ++column) {
        // Matrix indices start at 1 and list indices at 0.
        matrix(2, column) = cells[column - 1];
        matrix(1, column) = 99; // a neighbouring row must not leak in
    }
    QCOMPARE(SpacedRow(matrix, 2, size), spaced);
    QCOMPARE(AlignedRow(matrix, 2, size), aligned);
}

void TestWorkspace::cellsAreIndependentAndStartAtZero()
{
    TMatrix matrix;
    for (int row = 1; row <= MaxMatrixSize; ++row)
        for (int column = 1; column <= MaxMatrixSize; ++column)
            QCOMPARE(matrix(row, column), 0);
    // Filling everything before reading back exposes cells that share storage, since a later write
    // would replace an earlier value. Values differ as long as a row has at most ten columns: row
    // 2, column 3 holds 23.
    for (int row = 1; row <= MaxMatrixSize; ++row)
        for (int column = 1; column <= MaxMatrixSize; ++column)
            matrix(row, column) = row * 10 + column;
    for (int row = 1; row <= MaxMatrixSize; ++row)
        for (int column = 1; column <= MaxMatrixSize; ++column)
            QCOMPARE(matrix(row, column), row * 10 + column);
    // Writing to the local matrix must not reach the shared ones, which are still expected to be
    // zero here.
    QCOMPARE(WorkMatrix, TMatrix{});
    QCOMPARE(SavedMatrix, TMatrix{});
    QCOMPARE(ResultMatrix, TMatrix{});
}

void TestWorkspace::resetReturnsToTheStart()
{
    // Each variable gets a value other than its starting one, so a variable the reset leaves out
    // fails its comparison below.
    MatrixSize = 5;
    for (TMatrix *matrix : {&WorkMatrix, &SavedMatrix, &ResultMatrix})
        (*matrix)(5, 5) = 8;
    ResultMin = 1;
    ResultMax = 2;
    ResultSum = 3;
    ResultAverage = 0.5;
    RandomSeed = 42;

    ResetWorkspace();

    QCOMPARE(MatrixSize, 0);
    QCOMPARE(WorkMatrix, TMatrix{});
    QCOMPARE(SavedMatrix, TMatrix{});
    QCOMPARE(ResultMatrix, TMatrix{});
    QCOMPARE(ResultMin, 0);
    QCOMPARE(ResultMax, 0);
    QCOMPARE(ResultSum, 0);
    QCOMPARE(ResultAverage, 0.0);
    QCOMPARE(RandomSeed, 0u);
}

QTEST_GUILESS_MAIN(TestWorkspace)
#include "tst_workspace.moc"
