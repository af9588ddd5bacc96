// The workspace without a window: the random generator's sequence, the text
// forms of numbers and rows, and the chart's average.
#include "workspace.h"

#include <QTest>

class TestWorkspace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test and each data row, so a sequence starts from seed 0
    // whatever ran before.
    void init() { RandomSeed = 0; }

    void randomSequence_data();
    void randomSequence();
    void rangeOneStillAdvances();
    void oneGeneratorForAllRanges();
    void seedingChangesTheSeed();

    void decimalText_data();
    void decimalText();
    void rows_data();
    void rows();
    void cellsAreIndependentAndStartAtZero();

    void averageInHundredths_data();
    void averageInHundredths();
    void generalText_data();
    void generalText();
};

// The values agree with the new seed times the range, divided by 2^32 and rounded down. The third
// seed, 3698175007, is about 0.861 of 2^32: times 9 that gives 7, times 256 it gives 220.
void TestWorkspace::randomSequence_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("digits for the fill") << 9 << QList<int>{0, 0, 7, 1, 2, 6};
    QTest::newRow("reds for the ticker") << 256 << QList<int>{0, 8, 220, 51, 69, 171};
}

void TestWorkspace::randomSequence()
{
    QFETCH(int, range);
    QFETCH(QList<int>, values);
    // One list of seeds serves both rows, since the range shapes the value drawn and not the next
    // seed. A row may hold no more values than there are seeds here.
    const QList<quint32> seeds{1u, 134775814u, 3698175007u, 870078620u, 1172187917u, 2884733762u};
    for (qsizetype i = 0; i < values.size(); ++i) {
        QCOMPARE(RandomBelow(range), values[i]);
        QCOMPARE(RandomSeed, seeds[i]);
    }
}

// Range 1 can only give 0, but the draw must still move the seed, or every later draw would
// change.
void TestWorkspace::rangeOneStillAdvances()
{
    RandomSeed = 3698175007u;
    for (int i = 0; i < 1000; ++i) {
        const quint32 before = RandomSeed;
        QCOMPARE(RandomBelow(1), 0);
        // The product wraps modulo 2^32 in quint32, which is part of the generator: seed 0 gives
        // 1, and 1 gives 134775814.
        QCOMPARE(RandomSeed, before * 134775813u + 1u);
    }
}

void TestWorkspace::oneGeneratorForAllRanges()
{
    // A draw of one range moves the sequence that the other range reads next.
    QCOMPARE(RandomBelow(9), 0);
    // The expected values are taken by turns from the two rows of randomSequence: first 0 of range
    // 9, second 8 of range 256, third 7 of range 9, fourth 51 of range 256.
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
    // The bound on attempts turns a clock that never moves into a failed test instead of an
    // endless loop.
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
    // The lowest int has no positive counterpart, so a conversion that first negates the number
    // would overflow here.
    QTest::newRow("lowest") << std::numeric_limits<int>::min() << "-2147483648";
}

void TestWorkspace::decimalText()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(DecimalText(value), text);
}

// The spaced form puts three spaces after each number, the last one included. The aligned form
// sets each number to the right in four places, with nothing added at the end.
void TestWorkspace::rows_data()
{
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<QString>("spaced");
    QTest::addColumn<QString>("aligned");
    QTest::newRow("digits") << QList<int>{3, 0, 8} << "3   0   8   "
                            << "   3   0   8";
    QTest::newRow("sums and products") << QList<int>{6, 12, 0} << "6   12   0   "
                                       << "   6  12   0";
    // 1234 takes all four places, so a gap before it would come only from a separator, and there
    // is none.
    QTest::newRow("four digits fill the column") << QList<int>{1234, 5} << "1234   5   "
                                                 << "1234   5";
    // A number too wide for its place is neither cut nor marked; it pushes the rest of the row one
    // place to the right.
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
        // Matrix indices start at 1 and list indices at 0. Row 2 is used so that reading the wrong
        // row shows up as 99.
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
    // Each cell gets a value that tells its place: (1, 2) holds 12 and (2, 1) holds 21. All cells
    // are written before any is read back, so two cells sharing storage or swapped indices would
    // show.
    for (int row = 1; row <= MaxMatrixSize; ++row)
        for (int column = 1; column <= MaxMatrixSize; ++column)
            matrix(row, column) = row * 10 + column;
    for (int row = 1; row <= MaxMatrixSize; ++row)
        for (int column = 1; column <= MaxMatrixSize; ++column)
            QCOMPARE(matrix(row, column), row * 10 + column);
    // The three shared matrices are compared after the local one was filled, so they must be zero
    // from the start and untouched by those writes.
    QCOMPARE(WorkMatrix, TMatrix{});
    QCOMPARE(SavedMatrix, TMatrix{});
    QCOMPARE(ResultMatrix, TMatrix{});
}

// The size is the matrix's side, so the sum is divided by its square: 2 over 4 x 4 cells is 0.125,
// or 12.5 hundredths, a tie that goes to the even 12.
void TestWorkspace::averageInHundredths_data()
{
    QTest::addColumn<int>("sum");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("average");
    // Percentages ending in .5 go to the even neighbour, not away from zero.
    QTest::newRow("12.5 down to 12") << 2 << 4 << 0.12;
    // 6 / 16 is 0.375; of the neighbours 37 and 38 the even one lies above.
    QTest::newRow("37.5 up to 38") << 6 << 4 << 0.38;
    QTest::newRow("62.5 down to 62") << 10 << 4 << 0.62;
    QTest::newRow("87.5 up to 88") << 14 << 4 << 0.88;
    // 162 / 16 is 10.125, a tie with a whole part, which goes down to the even 1012.
    QTest::newRow("1012.5 down to 1012") << 162 << 4 << 10.12;
    QTest::newRow("a whole average") << 52 << 2 << 13.0;
    // 14 / 9 is 1.555..., which is no tie, so it goes to the nearer 1.56.
    QTest::newRow("thirds round to nearest") << 14 << 3 << 1.56;
    QTest::newRow("below a half") << 13 << 3 << 1.44;
    QTest::newRow("a ninth") << 1 << 3 << 0.11;
    QTest::newRow("size 5") << 1 << 5 << 0.04;
    QTest::newRow("zero") << 0 << 5 << 0.0;
    // The sum is 25 cells of 320 each, and 320 is 5 x 8 x 8.
    QTest::newRow("largest product") << 25 * 320 << 5 << 320.0;
}

void TestWorkspace::averageInHundredths()
{
    QFETCH(int, sum);
    QFETCH(int, size);
    QFETCH(double, average);
    // The stored double is the one nearest to the two-decimal value.
    QCOMPARE(AverageInHundredths(sum, size), average);
}

// Each value has its text with a point and with a comma; the two columns differ only where there
// are decimals.
void TestWorkspace::generalText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("comma");
    QTest::newRow("two decimals") << 1.56 << "1.56"
                                  << "1,56";
    QTest::newRow("below one") << 0.12 << "0.12"
                               << "0,12";
    QTest::newRow("trailing zero dropped") << 0.5 << "0.5"
                                           << "0,5";
    QTest::newRow("whole") << 13.0 << "13"
                           << "13";
    QTest::newRow("zero") << 0.0 << "0"
                          << "0";
    // The literal keeps its sign as a double, but the text must not show "-0".
    QTest::newRow("negative zero") << -0.0 << "0"
                                   << "0";
    QTest::newRow("largest average") << 320.0 << "320"
                                     << "320";
    QTest::newRow("whole with zeros") << 1000.0 << "1000"
                                      << "1000";
    QTest::newRow("negative") << -2.25 << "-2.25"
                              << "-2,25";
    QTest::newRow("no grouping") << 123456.78 << "123456.78"
                                 << "123456,78";
    QTest::newRow("small, no exponent") << 0.00004 << "0.00004"
                                        << "0,00004";
    // Eighteen digits are written out, with zeros past the significant ones, where a general
    // number format would switch to an exponent.
    QTest::newRow("large, no exponent") << 1.5e17 << "150000000000000000"
                                        << "150000000000000000";
    // 0.1 + 0.2 is 0.30000000000000004; fifteen digits hide the tail.
    QTest::newRow("fifteen significant digits") << 0.1 + 0.2 << "0.3"
                                                << "0,3";
    QTest::newRow("rounded in the fifteenth") << 2.0 / 3.0 << "0.666666666666667"
                                              << "0,666666666666667";
    QTest::newRow("fifteen whole digits") << 123456789012345.0 << "123456789012345"
                                          << "123456789012345";
    // Of sixteen digits the last is rounded away and its place filled with 0: ...3456 becomes
    // ...3460, so the number keeps its length.
    QTest::newRow("sixteenth digit rounded off") << 1234567890123456.0 << "1234567890123460"
                                                 << "1234567890123460";
}

void TestWorkspace::generalText()
{
    QFETCH(double, value);
    QFETCH(QString, point);
    QFETCH(QString, comma);
    // The separator is passed in, so the result does not depend on the locale of the machine
    // running the test.
    QCOMPARE(GeneralText(value, QStringLiteral(".")), point);
    QCOMPARE(GeneralText(value, QStringLiteral(",")), comma);
}

QTEST_GUILESS_MAIN(TestWorkspace)
#include "tst_workspace.moc"
