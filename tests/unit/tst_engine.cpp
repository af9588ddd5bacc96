// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The arithmetic of the commands without a window: transpose, sum, product,
// the chart's statistics, and the average as the chart's label writes it.
#include "engine.h"
#include "matrixrows.h"
#include "workspace.h"

#include <QTest>

namespace
{

// Checks the matrix functions on plain tables of rows, with no window and no shared state. Each
// test takes a data row, turns its tables into TMatrix values with matrixOf, calls one function
// and compares whole matrices, so that changes outside the block show as well. The expected values
// are written out by hand or built by the small helpers here, which do not call the functions
// under test. The tables build on each other: the largest cells, 8, give sums of 16 and products
// of 320, which then feed the statistics and the average.
Rows transposedRows(const Rows &rows)
{
    // The copy gives the result its full shape before cells are assigned by index. Reading from
    // rows and writing to result keeps a cell from being overwritten before its mirror cell has
    // been read.
    Rows result = rows;
    // The row count bounds both loops, so the table must be square.
    for (qsizetype i = 0; i < rows.size(); ++i)
        for (qsizetype j = 0; j < rows.size(); ++j)
            result[i][j] = rows[j][i];
    return result;
}

// Every cell different, so that any cell taken from the wrong place shows.
Rows distinctCells(int size)
{
    Rows rows(size, QList<int>(size));
    // The remainder keeps the values within 0 to 8. Size 4 gives the rows 0 1 2 3, 4 5 6 7, 8 0 1
    // 2 and 3 4 5 6; the size 4 sums and products written out below depend on exactly these
    // numbers.
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j)
            rows[i][j] = (i * size + j) % 9;
    return rows;
}

Rows filledWith(int size, int value)
{
    // The parentheses matter: QList<int>{size, value} would be a list of two numbers, not size
    // copies of value.
    return Rows(size, QList<int>(size, value));
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name. The column names there must match the QFETCH names, and the types must match
// too.
class TestEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transpose_data();
    void transpose();
    void sum_data();
    void sum();
    void product_data();
    void product();
    void statistics_data();
    void statistics();
    void average_data();
    void average();
};

void TestEngine::transpose_data()
{
    QTest::addColumn<Rows>("matrix");
    QTest::addColumn<Rows>("transposed");
    QTest::newRow("size 2") << Rows{{1, 2}, {3, 4}} << Rows{{1, 3}, {2, 4}};
    QTest::newRow("size 3") << Rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}
                            << Rows{{1, 4, 7}, {2, 5, 8}, {3, 6, 0}};
    // From here on the expected side comes from transposedRows, or is the matrix itself where all
    // cells are equal.
    QTest::newRow("size 4") << distinctCells(4) << transposedRows(distinctCells(4));
    QTest::newRow("size 5") << distinctCells(5) << transposedRows(distinctCells(5));
    QTest::newRow("all zeros") << filledWith(4, 0) << filledWith(4, 0);
    QTest::newRow("largest cells") << filledWith(5, 8) << filledWith(5, 8);
}

void TestEngine::transpose()
{
    QFETCH(Rows, matrix);
    QFETCH(Rows, transposed);
    const int size = int(matrix.size());
    TMatrix work = matrixOf(matrix);
    // The 5s stand outside the block as well, and the expected matrices below carry them too, so a
    // copy that changes cells beyond size rows and columns fails.
    TMatrix saved = matrixOf({}, 5);

    CopyAndTranspose(work, saved, size);
    QCOMPARE(work, matrixOf(transposed));
    QCOMPARE(saved, matrixOf(matrix, 5));

    // Once more turns it back, and keeps the transpose.
    CopyAndTranspose(work, saved, size);
    QCOMPARE(work, matrixOf(matrix));
    QCOMPARE(saved, matrixOf(transposed, 5));
}

void TestEngine::sum_data()
{
    QTest::addColumn<Rows>("left");
    QTest::addColumn<Rows>("right");
    QTest::addColumn<Rows>("sum");
    QTest::newRow("size 2") << Rows{{1, 3}, {2, 4}} << Rows{{1, 2}, {3, 4}} << Rows{{2, 5}, {5, 8}};
    // The single 1 at row 1, column 3 makes 3 into 4 while the mirror cell stays 7. A mix-up of
    // rows and columns would raise the 7 instead, which a symmetric sum could not show.
    QTest::newRow("size 3, not symmetric")
        << Rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 0}} << Rows{{0, 0, 1}, {0, 0, 0}, {0, 0, 0}}
        << Rows{{1, 2, 4}, {4, 5, 6}, {7, 8, 0}};
    // A matrix plus its transpose is symmetric: row 1, column 2 is 1 + 4 = 5, and so is row 2,
    // column 1.
    QTest::newRow("size 4") << distinctCells(4) << transposedRows(distinctCells(4))
                            << Rows{{0, 5, 10, 6}, {5, 10, 6, 11}, {10, 6, 2, 7}, {6, 11, 7, 12}};
    QTest::newRow("all zeros") << filledWith(5, 0) << filledWith(5, 0) << filledWith(5, 0);
    QTest::newRow("largest cells") << filledWith(5, 8) << filledWith(5, 8) << filledWith(5, 16);
}

void TestEngine::sum()
{
    QFETCH(Rows, left);
    QFETCH(Rows, right);
    QFETCH(Rows, sum);
    // Prefilled with 6 so that the comparison also proves that cells outside the block are left as
    // they were.
    TMatrix result = matrixOf({}, 6);
    AddMatrices(matrixOf(left), matrixOf(right), result, int(left.size()));
    QCOMPARE(result, matrixOf(sum, 6));
}

void TestEngine::product_data()
{
    QTest::addColumn<Rows>("left");
    QTest::addColumn<Rows>("right");
    QTest::addColumn<Rows>("product");
    const Rows m{{1, 2}, {3, 4}};
    // Rows times rows: 1*1 + 2*2 = 5, 1*3 + 2*4 = 11, 3*3 + 4*4 = 25. The next row swaps the
    // factors and so multiplies columns by columns: 1*1 + 3*3 = 10.
    QTest::newRow("M x M-transposed") << m << transposedRows(m) << Rows{{5, 11}, {11, 25}};
    QTest::newRow("M-transposed x M") << transposedRows(m) << m << Rows{{10, 14}, {14, 20}};
    // Which factor stands left: (1 2 / 3 4) x (0 1 / 0 0) takes column 1 of
    // the left one into column 2.
    QTest::newRow("left times right") << m << Rows{{0, 1}, {0, 0}} << Rows{{0, 1}, {0, 3}};
    QTest::newRow("size 3") << Rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}
                            << Rows{{1, 4, 7}, {2, 5, 8}, {3, 6, 0}}
                            << Rows{{14, 32, 23}, {32, 77, 68}, {23, 68, 113}};
    QTest::newRow("size 4") << distinctCells(4) << transposedRows(distinctCells(4))
                            << Rows{{14, 38, 8, 32},
                                    {38, 126, 52, 104},
                                    {8, 52, 69, 41},
                                    {32, 104, 41, 86}};
    QTest::newRow("all zeros") << filledWith(5, 0) << filledWith(5, 0) << filledWith(5, 0);
    // Each cell is five times 8*8, which is 320.
    QTest::newRow("largest cells") << filledWith(5, 8) << filledWith(5, 8) << filledWith(5, 320);
}

void TestEngine::product()
{
    QFETCH(Rows, left);
    QFETCH(Rows, right);
    QFETCH(Rows, product);
    TMatrix result = matrixOf({}, 6);
    MultiplyMatrices(matrixOf(left), matrixOf(right), result, int(left.size()));
    QCOMPARE(result, matrixOf(product, 6));
}

void TestEngine::statistics_data()
{
    QTest::addColumn<Rows>("cells");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("sum");
    QTest::newRow("size 2") << Rows{{5, 11}, {11, 25}} << 5 << 25 << 52;
    // The minimum is in the middle and the maximum in the first corner, so neither may be taken
    // from a fixed place or from the last cell read.
    QTest::newRow("size 3, not symmetric") << Rows{{9, 2, 3}, {4, 1, 6}, {7, 8, 5}} << 1 << 9 << 45;
    // The size 4 product from the table above. Its row sums are 92, 320, 170 and 263, together
    // 845.
    QTest::newRow("size 4") << Rows{{14, 38, 8, 32},
                                    {38, 126, 52, 104},
                                    {8, 52, 69, 41},
                                    {32, 104, 41, 86}}
                            << 8 << 126 << 845;
    QTest::newRow("all zeros") << filledWith(5, 0) << 0 << 0 << 0;
    // 25 cells of 320 make 8000, the sum that the last average row starts from.
    QTest::newRow("largest cells") << filledWith(5, 320) << 320 << 320 << 8000;
}

void TestEngine::statistics()
{
    QFETCH(Rows, cells);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, sum);
    // Cells outside the block would be the maximum if they were counted.
    const TChartStatistics statistics = ChartStatistics(matrixOf(cells, 999), int(cells.size()));
    QCOMPARE(statistics.Min, min);
    QCOMPARE(statistics.Max, max);
    QCOMPARE(statistics.Sum, sum);
}

void TestEngine::average_data()
{
    QTest::addColumn<int>("sum");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("average");
    QTest::addColumn<QString>("text"); // '|' stands for the separator
    QTest::newRow("zero") << 0 << 5 << 0.0 << "0";
    // The sum is divided by the number of cells, size times size: 52 / 4 = 13.
    QTest::newRow("whole") << 52 << 2 << 13.0 << "13";
    QTest::newRow("quarters") << 1 << 2 << 0.25 << "0|25";
    QTest::newRow("a half drops its zero") << 2 << 2 << 0.5 << "0|5";
    // Percentages ending in .5 go to the even neighbour, not away from zero.
    QTest::newRow("12.5 down to 12") << 2 << 4 << 0.12 << "0|12";
    QTest::newRow("37.5 up to 38") << 6 << 4 << 0.38 << "0|38";
    QTest::newRow("62.5 down to 62") << 10 << 4 << 0.62 << "0|62";
    QTest::newRow("87.5 up to 88") << 14 << 4 << 0.88 << "0|88";
    // 162 / 16 = 10.125 lies exactly between two hundredths, and the even one, 10.12, is expected.
    QTest::newRow("1012.5 down to 1012") << 162 << 4 << 10.12 << "10|12";
    QTest::newRow("a zero after the separator") << 1 << 4 << 0.06 << "0|06";
    // 14 / 9 = 1.555... gives 1.56, while 13 / 9 = 1.444... in the next row gives 1.44.
    QTest::newRow("ninths round up") << 14 << 3 << 1.56 << "1|56";
    QTest::newRow("ninths round down") << 13 << 3 << 1.44 << "1|44";
    QTest::newRow("one ninth") << 1 << 3 << 0.11 << "0|11";
    QTest::newRow("size 5") << 1 << 5 << 0.04 << "0|04";
    QTest::newRow("size 5, one decimal") << 10 << 5 << 0.4 << "0|4";
    QTest::newRow("large with decimals") << 1288 << 3 << 143.11 << "143|11";
    // 7999 / 25 is exactly 319.96, the largest average below 320 that whole cells can give at size
    // 5.
    QTest::newRow("largest with decimals") << 7999 << 5 << 319.96 << "319|96";
    QTest::newRow("largest") << 8000 << 5 << 320.0 << "320";
}

void TestEngine::average()
{
    QFETCH(int, sum);
    QFETCH(int, size);
    QFETCH(double, average);
    // QString::replace changes its string in place, so the loop below works on a copy; otherwise
    // the '|' would be gone after the first separator.
    QFETCH(QString, text);
    // The stored double is the one nearest to the two-decimal value.
    QCOMPARE(RoundedAverage(sum, size), average);
    // A point, a comma and the Arabic separator; the digits stay 0-9.
    for (const QString &separator :
         {QStringLiteral("."), QStringLiteral(","), QStringLiteral("\u066B")})
        QCOMPARE(GeneralText(average, separator), QString(text).replace(u'|', separator));
}

// Creates a QCoreApplication only, so code reached from these tests must not need widgets.
QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
