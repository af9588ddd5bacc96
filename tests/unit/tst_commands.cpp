// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The four buttons, clicked for real on the offscreen platform: what each
// leaves in the panes, the matrices, the labels and the chart's picture.
#include "chart.h"
#include "matrixrows.h"
#include "windowfixture.h"
#include "workspace.h"

#include <QFontMetrics>
#include <QTest>

namespace
{

// Pixels are compared with these exactly, without tolerance, so a blended or smoothed edge counts
// as a mismatch.
const QColor White(Qt::white);
const QColor Black(Qt::black);
const QColor Blue(Qt::blue);

// The heading of the show command, with its trailing blank, which the line comparisons include.
// The fill writes a different one that gives the size.
const QString FillHeading = QStringLiteral("Byla vygenerována matice: ");
const QString Title = QStringLiteral("Prvky matice součinů");

// The colours a set of points should have, with the reason written beside
// each group; a failure lists the points that differ.
class PixelExpectations
{
public:
    // Expectations add up and do not replace one another: a pixel expected twice must satisfy
    // both, so callers have to leave out points where shapes overlap in different colours.
    void expect(QPoint at, const QColor &colour, const QString &what)
    {
        checks.append({at, colour, what});
    }
    // Covers count points with from as the first: {10, 180} with step {1, 0} and count 230 ends at
    // column 239, not 240.
    void expectRun(QPoint from, QPoint step, int count, const QColor &colour, const QString &what)
    {
        for (int i = 0; i < count; ++i)
            expect(from + step * i, colour, what);
    }
    // Returns an empty string when all points match, and otherwise at most 12 entries, so that a
    // wholly wrong picture still gives a readable message. A point outside the image reads as an
    // invalid colour and is reported like any other mismatch.
    QString mismatchesIn(const QImage &image) const
    {
        QStringList found;
        for (const Check &check : checks)
            if (image.pixelColor(check.at) != check.colour && found.size() < 12)
                found << QStringLiteral("%1 at (%2,%3) is %4, not %5")
                             .arg(check.what)
                             .arg(check.at.x())
                             .arg(check.at.y())
                             .arg(image.pixelColor(check.at).name(), check.colour.name());
        return found.join(u"; ");
    }

private:
    struct Check {
        QPoint at;
        QColor colour;
        QString what;
    };
    QList<Check> checks;
};

// A 249 x 217 picture is white inside a one-pixel black frame.
QString notWhiteWithFrame(const QImage &image)
{
    // The size goes first: with another size the points below would miss the image or leave part
    // of it unchecked.
    if (image.size() != QSize(249, 217))
        return QStringLiteral("picture of size %1x%2").arg(image.width()).arg(image.height());
    PixelExpectations expected;
    for (int y = 0; y < 217; ++y)
        for (int x = 0; x < 249; ++x) {
            const bool frame = x == 0 || y == 0 || x == 248 || y == 216;
            expected.expect({x, y}, frame ? Black : White, frame ? "frame" : "inside");
        }
    return expected.mismatchesIn(image);
}

// Frame, axes, the dotted level of 100 and every bar of a chart, checked away
// from the three captions, whose boxes depend on the font.
QString chartMismatches(const QImage &image, const QList<int> &bars)
{
    PixelExpectations expected;
    // Gives the bar that covers column x, or -1. Bar k starts at 20 + 9k and is 8 columns wide,
    // with the ninth as a gap: column 28 gives -1, column 29 gives bar 1. Column 240 gives bar 24,
    // which exists only at size 5.
    const auto barAt = [&](int x) {
        const int k = (x - 20) / 9;
        return x >= 20 && (x - 20) % 9 < 8 && k < bars.size() ? k : -1;
    };
    // True from the given value upwards, equality included. A bar of value v has its top edge in
    // row 180 - v, so the value to pass for row r is 180 - r: 150 for row 30, 100 for row 80.
    const auto tallerThan = [&](int x, int value) {
        const int k = barAt(x);
        return k >= 0 && bars[k] >= value;
    };
    expected.expectRun({0, 0}, {0, 1}, 217, Black, "frame, left");
    expected.expectRun({248, 0}, {0, 1}, 217, Black, "frame, right");
    expected.expectRun({0, 216}, {1, 0}, 249, Black, "frame, bottom");
    // A bar of 180 has its black top edge in row 0, which looks the same as the frame. From 181
    // on, the edge is above the image and the bar's blue inside takes the place of the frame.
    for (int x = 0; x < 249; ++x)
        if (!tallerThan(x, 181))
            expected.expect({x, 0}, Black, "frame, top");

    expected.expectRun({10, 180}, {1, 0}, 230, Black, "horizontal axis");
    expected.expect({9, 180}, White, "left of the horizontal axis");
    // The axis ends at column 239. At size 5 the last bar spans columns 236 to 243 and covers this
    // point, hence the condition here and at the dotted line.
    if (barAt(240) < 0)
        expected.expect({240, 180}, White, "right of the horizontal axis");
    // The vertical axis, above and below where the captions "100" and "0"
    // and the first bar lie over it.
    expected.expectRun({20, 31}, {0, 1}, 30, Black, "vertical axis");
    // Rows 181 to 190. No exception is needed for the first bar in column 20: its left edge is
    // black too, and it stops at row 180.
    expected.expectRun({20, 181}, {0, 1}, 10, Black, "vertical axis below 0");
    if (!tallerThan(20, 150))
        expected.expect({20, 30}, White, "above the vertical axis");
    expected.expect({20, 191}, White, "below the vertical axis");

    // The three-on, three-off pattern is counted from column 10 although the check starts at 30:
    // column 30 is 20 % 6 = 2, black, and column 31 is 21 % 6 = 3, white. In the gaps between tall
    // bars the pattern still has to show.
    for (int x = 30; x < 240; ++x)
        if (!tallerThan(x, 100))
            expected.expect({x, 80}, (x - 10) % 6 < 3 ? Black : White, "dotted level of 100");
    expected.expect({9, 80}, White, "left of the dotted line");
    if (barAt(240) < 0)
        expected.expect({240, 80}, White, "right of the dotted line");

    // A bar of 25 at k = 3 has left 47, right 54 and top 155.
    for (int k = 0; k < bars.size(); ++k) {
        const int left = 20 + 9 * k;
        const int right = left + 7;
        const int top = 180 - bars[k];
        // A bar above 180 has a negative top, and the part above row 0 cannot be read from the
        // image: 320 gives top -140 and is checked from row 0.
        const int visibleTop = std::max(top, 0);
        const QString bar = QStringLiteral("bar %1").arg(k);
        // Both ends count, from visibleTop to the axis in row 180, hence 181. For a bar of value 0
        // that leaves a single row, lying on the axis.
        expected.expectRun({left, visibleTop}, {0, 1}, 181 - visibleTop, Black, bar + " left edge");
        expected.expectRun({right, visibleTop}, {0, 1}, 181 - visibleTop, Black,
                           bar + " right edge");
        expected.expectRun({left, 180}, {1, 0}, 8, Black, bar + " bottom edge");
        // A bar that is cut off has no top edge in the picture; its sides and inside simply run up
        // to row 0.
        if (top >= 0)
            expected.expectRun({left, top}, {1, 0}, 8, Black, bar + " top edge");
        // Values 0 and 1 have no inside: with top at 180 or 179 the loop starts at or after row
        // 180 and adds nothing.
        for (int y = std::max(top + 1, 0); y < 180; ++y)
            expected.expectRun({left + 1, y}, {1, 0}, 6, Blue, bar + " inside");
        // Just outside: the gap column to its right, the row under the axis
        // and the row above its top (clear of the "0" caption's box).
        for (int y = std::max(top, 31); y < 180; ++y)
            if (y != 80 && barAt(right + 1) < 0)
                expected.expect({right + 1, y}, White, bar + " right of it");
        // Starts one column in, because under the first bar the left column is the vertical axis,
        // which goes on down to row 190 in black.
        expected.expectRun({left + 1, 181}, {1, 0}, 7, White, bar + " under the axis");
        // A bar of 99 has its top in row 81, so the row above it is the dotted level and not plain
        // white. Rows up to 30 are left out.
        if (top - 1 > 30 && top - 1 != 80)
            expected.expectRun({left + 3, top - 1}, {1, 0}, 4, White, bar + " above it");
    }
    return expected.mismatchesIn(image);
}

// The caption `text` as the surface draws it at `at` in font `family` on
// white, to compare with the same place of a chart.
QImage captionAlone(const QString &family, QPoint at, const QString &text, QRect *box)
{
    struct Target : TCanvasTarget {
        QImage image{QSize(249, 217), QImage::Format_RGB32};
        QImage &canvasImage() override { return image; }
        void canvasChanged(const QRect &) override {}
    } target;
    // A new QImage holds undefined pixels, so the fill has to come before any drawing or
    // comparison.
    target.image.fill(White);
    TCanvas canvas(target);
    canvas.Font.Name = family;
    canvas.TextOut(at.x(), at.y(), text);
    // The metrics are read after the font family is set, since the box has to fit the text as
    // drawn. The caller gets the area to compare through box, which must not be null.
    const QFontMetrics metrics(canvas.qtFont());
    *box = QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height()));
    return target.image;
}

// The area's last row and column are compared too. An empty area gives true without reading a
// pixel, so the box passed in has to be a real one.
bool sameIn(const QImage &left, const QImage &right, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (left.pixelColor(x, y) != right.pixelColor(x, y))
                return false;
    return true;
}

} // namespace

// The window is new for each test, but the matrices, the statistics and the random seed are
// globals that outlive it. A test therefore sets the ones it depends on and cleanup() puts the
// program's state back.
class TestCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fill_data();
    void fill();
    void fillAtThreeAfterFiveThenShowAtFive();
    void showBeforeAnyFill();

    void operations_data();
    void operations();

    void chart_data();
    void chart();
    void captionFonts_data();
    void captionFonts();
    void windowShowsThePicture();

private:
    // Sends a mouse press and release to the button, so the command runs through the window's own
    // event handling.
    void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    void setSize(int size) { form->TrackBar1->setValue(size); }
    void showStatistics();
    QList<bool> statisticsVisible() const;

    std::unique_ptr<TForm1> form;
};

void TestCommands::init()
{
    // The ticker draws from the fill's random sequence; tests that need a
    // tick call its handler.
    QVERIFY(OpenWindow(form, TTicking::Stopped));
    // The same fonts on every machine: DejaVu comes with the set-up.
    InstalledFontFamilies = [] { return QStringList{"DejaVu Sans", "DejaVu Serif"}; };
}

void TestCommands::cleanup()
{
    // The window goes first, so that none is alive while the state it works on is reset. Qt Test
    // calls cleanup() after a failed test as well.
    form.reset();
    ResetProgramState();
}

// Called before a command that should hide the statistics: only when they are visible beforehand
// does finding them hidden prove anything.
void TestCommands::showStatistics()
{
    for (TLabel *label : {form->Label1, form->Label2, form->Label3, form->Label4})
        label->setVisible(true);
}

// isVisible() is true only if the window around the label is shown too, so a list of false proves
// something only after the labels were seen or made visible.
QList<bool> TestCommands::statisticsVisible() const
{
    return {form->Label1->isVisible(), form->Label2->isVisible(), form->Label3->isVisible(),
            form->Label4->isVisible()};
}

void TestCommands::fill_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<Rows>("digits");
    // The seed after the fill gives away the number of draws: one digit too many or too few leaves
    // the right matrix but another seed.
    QTest::addColumn<quint32>("seedAfter");
    // From seed 0 the digits run 0, 0, 7, 1, 2, 6, 2, 1, 3, 3, 0, 4, 0, 7, 0,
    // 2, 8, 3, 6, 2, 6, 7, 6, 2, 1; they land row by row.
    QTest::newRow("2") << 2 << Rows{{0, 0}, {7, 1}} << 870078620u;
    QTest::newRow("3") << 3 << Rows{{0, 0, 7}, {1, 2, 6}, {2, 1, 3}} << 1598751577u;
    QTest::newRow("4") << 4 << Rows{{0, 0, 7, 1}, {2, 6, 2, 1}, {3, 3, 0, 4}, {0, 7, 0, 2}}
                       << 1259699184u;
    QTest::newRow("5")
        << 5
        << Rows{{0, 0, 7, 1, 2}, {6, 2, 1, 3, 3}, {0, 4, 0, 7, 0}, {2, 8, 3, 6, 2}, {6, 7, 6, 2, 1}}
        << 698472713u;
}

void TestCommands::fill()
{
    QFETCH(int, size);
    QFETCH(Rows, digits);
    QFETCH(quint32, seedAfter);
    setSize(size);
    WorkMatrix = matrixOf({}, Outside);
    // The two matrices get different contents and are copied, so that a fill writing to either, or
    // mixing them up, fails the comparisons at the end.
    SavedMatrix = matrixOf({{1}}, 5);
    ResultMatrix = matrixOf({{2}}, 6);
    const TMatrix saved = SavedMatrix, result = ResultMatrix;
    // A chart to wipe, with its statistics on show, and a pane not yet emptied.
    click(form->Button4);
    QVERIFY(form->Image1->hasPicture());
    QCOMPARE(statisticsVisible(), QList<bool>(4, true));
    form->Memo2->setText(QStringLiteral("Transponovaná matice"));
    QCOMPARE(form->Memo3->lines(), QStringList{"Memo1"});
    // Set directly before the click, after the chart has been drawn, so that the fill's first draw
    // starts from seed 0.
    RandomSeed = 0;

    click(form->Button1);

    QCOMPARE(form->Memo1->lines(),
             QStringList{QStringLiteral("Byla vygenerována matice %1 x %1").arg(size)});
    for (TMemo *memo : {form->Memo2, form->Memo3, form->Memo4})
        QCOMPARE(memo->lines(), QStringList());
    QCOMPARE(WorkMatrix, matrixOf(digits));
    QCOMPARE(RandomSeed, seedAfter); // exactly size x size draws
    QCOMPARE(SavedMatrix, saved);
    QCOMPARE(ResultMatrix, result);
    QCOMPARE(statisticsVisible(), QList<bool>(4, false));
    // Checks all 249 x 217 points, so any remnant of the chart drawn before the fill is found.
    const QString wrong = notWhiteWithFrame(form->Image1->picture());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestCommands::fillAtThreeAfterFiveThenShowAtFive()
{
    // The first fill writes all 25 cells, the second just the top left 3 x 3. The first listed
    // row, 3 2 0 1 2, is thus 3 2 0 from the second fill followed by 1 2 from the first.
    setSize(5);
    RandomSeed = 0;
    click(form->Button1);
    setSize(3);
    RandomSeed = 12345; // gives 3, 2, 0, 4, 5, 3, 3, 0, 0
    click(form->Button1);
    setSize(5);
    showStatistics();

    click(form->Button2);

    // The new 3 x 3 block inside the old rows and columns 4 and 5.
    const QStringList expected{FillHeading,
                               "3   2   0   1   2   ",
                               "4   5   3   3   3   ",
                               "3   0   0   7   0   ",
                               "2   8   3   6   2   ",
                               "6   7   6   2   1   "};
    QCOMPARE(form->Memo1->lines(), expected);
    QCOMPARE(statisticsVisible(), QList<bool>(4, false));
}

void TestCommands::showBeforeAnyFill()
{
    // No size is set here: four rows of four come from the slider's starting value, and the zeros
    // from a matrix nothing has written to yet.
    click(form->Button2);
    QCOMPARE(form->Memo1->lines(), (QStringList{FillHeading, "0   0   0   0   ", "0   0   0   0   ",
                                                "0   0   0   0   ", "0   0   0   0   "}));
    QCOMPARE(form->Memo3->lines(), QStringList{"Memo1"}); // show touches no other pane
}

// The last three columns are the matrices afterwards: work holds the transpose, saved the matrix
// as it was before the last run, and result the product. Transposed lines put three blanks after a
// number, while sums and products are right-aligned in four characters.
void TestCommands::operations_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<Rows>("matrix");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QStringList>("transposed");
    QTest::addColumn<QStringList>("sum");
    QTest::addColumn<QStringList>("product");
    QTest::addColumn<Rows>("work");
    QTest::addColumn<Rows>("saved");
    QTest::addColumn<Rows>("result");

    const Rows m{{1, 2}, {3, 4}};
    const Rows mT{{1, 3}, {2, 4}};
    // The product is the matrix times its transpose: the first row gives 1*1 + 2*2 = 5 and 1*3 +
    // 2*4 = 11. The sum's 5 is 2 + 3.
    QTest::newRow("size 2") << 2 << m << 1 << QStringList{"1   3   ", "2   4   "}
                            << QStringList{"   2   5", "   5   8"}
                            << QStringList{"   5  11", "  11  25"} << mT << m
                            << Rows{{5, 11}, {11, 25}};
    // The second run turns the matrix back and multiplies the other way round.
    QTest::newRow("size 2, twice")
        << 2 << m << 2 << QStringList{"1   2   ", "3   4   "} << QStringList{"   2   5", "   5   8"}
        << QStringList{"  10  14", "  14  20"} << m << mT << Rows{{10, 14}, {14, 20}};
    // The 113 fills three of the four characters, which shows the alignment; it is 7*7 + 8*8 +
    // 0*0.
    QTest::newRow("size 3") << 3 << Rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 0}} << 1
                            << QStringList{"1   4   7   ", "2   5   8   ", "3   6   0   "}
                            << QStringList{"   2   6  10", "   6  10  14", "  10  14   0"}
                            << QStringList{"  14  32  23", "  32  77  68", "  23  68 113"}
                            << Rows{{1, 4, 7}, {2, 5, 8}, {3, 6, 0}}
                            << Rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}
                            << Rows{{14, 32, 23}, {32, 77, 68}, {23, 68, 113}};
    const Rows zeros(4, QList<int>(4, 0));
    QTest::newRow("before any fill")
        << 4 << zeros << 1 << QStringList(4, "0   0   0   0   ")
        << QStringList(4, "   0   0   0   0") << QStringList(4, "   0   0   0   0") << zeros
        << zeros << zeros;
}

void TestCommands::operations()
{
    QFETCH(int, size);
    QFETCH(Rows, matrix);
    QFETCH(int, runs);
    QFETCH(QStringList, transposed);
    QFETCH(QStringList, sum);
    QFETCH(QStringList, product);
    QFETCH(Rows, work);
    QFETCH(Rows, saved);
    QFETCH(Rows, result);
    setSize(size);
    WorkMatrix = matrixOf(matrix);
    // The values 5 and 6 mark the cells outside the block. The comparisons below expect them
    // again, so an operation that writes beyond size x size is caught.
    SavedMatrix = matrixOf({}, 5);
    ResultMatrix = matrixOf({}, 6);

    // The statistics are shown again before each run, since a run hides them. A second run starts
    // from the transpose the first one left in WorkMatrix: its first product cell is 1*1 + 3*3 =
    // 10.
    for (int run = 0; run < runs; ++run) {
        showStatistics();
        click(form->Button3);
    }

    QCOMPARE(form->Memo2->lines(), QStringList{"Transponovaná matice"} + transposed);
    QCOMPARE(form->Memo3->lines(), QStringList{"Součet matic"} + sum);
    QCOMPARE(form->Memo4->lines(), QStringList{"Součin matic"} + product);
    QCOMPARE(WorkMatrix, matrixOf(work));
    QCOMPARE(SavedMatrix, matrixOf(saved, 5));
    QCOMPARE(ResultMatrix, matrixOf(result, 6));
    QCOMPARE(statisticsVisible(), QList<bool>(4, false));

    // Show lists the matrix as the operations left it.
    click(form->Button2);
    QCOMPARE(form->Memo1->lines(), QStringList{FillHeading} + transposed);
}

// The bars are listed in drawing order. The average divides the sum by the number of cells: 52 / 4
// = 13.
void TestCommands::chart_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<Rows>("result");
    QTest::addColumn<QList<int>>("bars");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<double>("average");

    QTest::newRow("product of 1 2 / 3 4")
        << 2 << Rows{{5, 11}, {11, 25}} << QList<int>{5, 11, 11, 25}
        << QStringList{"Min = 5", "Max = 25", "Suma = 52", "Pruměr = 13"} << 13.0;
    QTest::newRow("before any operations")
        << 4 << Rows(4, QList<int>(4, 0)) << QList<int>(16, 0)
        << QStringList{"Min = 0", "Max = 0", "Suma = 0", "Pruměr = 0"} << 0.0;
    // Bars go down the columns although the cells are visited along the rows.
    QTest::newRow("column by column")
        << 3 << Rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}} << QList<int>{1, 4, 7, 2, 5, 8, 3, 6, 9}
        << QStringList{"Min = 1", "Max = 9", "Suma = 45", "Pruměr = 5"} << 5.0;
    // Taller than the image: cut off at the top, over the title and the
    // dotted line; the last bar of size 5 reaches past the axis.
    Rows tall(5, QList<int>(5, 3));
    tall[0][0] = 205;
    tall[4][4] = 320;
    tall[2][3] = 100;
    // Bar 5 * column + row belongs to cell [row][column], so the 100 in cell [2][3] is bar 17; its
    // top edge lies in row 80, exactly on the dotted level. The sum is 205 + 320 + 100 + 22 * 3 =
    // 691, and 691 / 25 = 27.64.
    QList<int> tallBars(25, 3);
    tallBars[0] = 205;
    tallBars[24] = 320;
    tallBars[5 * 3 + 2] = 100;
    QTest::newRow("tall bars at size 5")
        << 5 << tall << tallBars
        << QStringList{"Min = 3", "Max = 320", "Suma = 691", "Pruměr = 27.64"} << 27.64;
}

void TestCommands::chart()
{
    QFETCH(int, size);
    QFETCH(Rows, result);
    QFETCH(QList<int>, bars);
    QFETCH(QStringList, captions);
    QFETCH(double, average);
    setSize(size);
    ResultMatrix = matrixOf(result);
    // The chart reads the result matrix. Giving WorkMatrix other contents makes a chart of the
    // wrong matrix fail, and the copy shows that drawing leaves it alone.
    const TMatrix work = WorkMatrix = matrixOf({{4}}, 3);

    click(form->Button4);

    const QImage picture = form->Image1->picture();
    const QString wrong = chartMismatches(picture, bars);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const QList<TLabel *> labels{form->Label1, form->Label2, form->Label3, form->Label4};
    for (int i = 0; i < labels.size(); ++i) {
        QCOMPARE(labels[i]->text(), captions[i]);
        QVERIFY(labels[i]->isVisible());
        // The label has to be resized to its new text, or a longer caption would be cut off.
        QCOMPARE(labels[i]->size(), labels[i]->sizeHint());
    }
    // The caption is split at blanks and read from its third part on: "Min = 5" gives 5. The
    // expected number is thus written just once, in the row's captions.
    QCOMPARE(ResultMin, captions[0].section(u' ', 2).toInt());
    QCOMPARE(ResultMax, captions[1].section(u' ', 2).toInt());
    QCOMPARE(ResultSum, captions[2].section(u' ', 2).toInt());
    // QCOMPARE allows doubles a tiny relative difference, so 27.64 need not match to the last bit.
    QCOMPARE(ResultAverage, average);
    QCOMPARE(ResultMatrix, matrixOf(result));
    QCOMPARE(WorkMatrix, work);

    // A second click must give the same picture, so nothing of the first chart or of its pen,
    // brush and font settings may carry over into it.
    click(form->Button4);
    QCOMPARE(form->Image1->picture(), picture);
    QCOMPARE(statisticsVisible(), QList<bool>(4, true));
}

void TestCommands::captionFonts_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QString>("captionFont"); // empty: the surface's own
    QTest::addColumn<QString>("titleFont");
    QTest::newRow("only the pseudo-entry") << QStringList{} << QString() << QString();
    QTest::newRow("entry 1 but no entry 13") << QStringList{"DejaVu Serif"} << "DejaVu Serif"
                                             << "DejaVu Serif";
    // Default, DejaVu Sans Mono, twelve more, DejaVu Serif as entry 13.
    QStringList fourteen{"DejaVu Serif", "DejaVu Sans Mono"};
    // The thirteen families are handed over with DejaVu Serif first. In sorted order they are Sans
    // Mono, Sans Mono 01 to 11 and Serif, which puts Serif at 13 behind the pseudo-entry at 0. The
    // padded numbers keep 02 ahead of 10.
    for (int i = 1; i <= 11; ++i)
        fourteen << QStringLiteral("DejaVu Sans Mono %1").arg(i, 2, 10, QLatin1Char('0'));
    QTest::newRow("entries 1 and 13") << fourteen << "DejaVu Sans Mono"
                                      << "DejaVu Serif";
}

void TestCommands::captionFonts()
{
    QFETCH(QStringList, families);
    QFETCH(QString, captionFont);
    QFETCH(QString, titleFont);
    // The list is captured by value because the function stays installed after this slot has
    // returned.
    InstalledFontFamilies = [families] { return families; };
    // Read before the click, because drawing the chart can change the surface's font, as the check
    // of Font.Name further down shows.
    const QString surfaceFont = form->Image1->Canvas().Font.Name;
    if (captionFont.isEmpty())
        captionFont = titleFont = surfaceFont;
    setSize(2);
    ResultMatrix = matrixOf({{5, 11}, {11, 25}});

    click(form->Button4);

    // The chart completes whatever the list holds.
    QCOMPARE(form->Label4->text(), QStringLiteral("Pruměr = 13"));
    QCOMPARE(statisticsVisible(), QList<bool>(4, true));
    const QString wrong = chartMismatches(form->Image1->picture(), {5, 11, 11, 25});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(form->Image1->Canvas().Font.Name, titleFont);

    const QImage picture = form->Image1->picture();
    QRect box;
    const QImage hundred = captionAlone(captionFont, {2, 66}, "100", &box);
    QVERIFY(sameIn(picture, hundred, box));
    const QImage title = captionAlone(titleFont, {10, 10}, Title, &box);
    QVERIFY(sameIn(picture, title, box));
    // The comparison tells the fonts apart: the other font's title differs.
    if (captionFont != titleFont) {
        QRect otherBox;
        const QImage other = captionAlone(captionFont, {10, 10}, Title, &otherBox);
        // Compares over both boxes together, so that a difference in the titles' widths counts as
        // well as one in their glyphs.
        QVERIFY(!sameIn(picture, other, box | otherBox));
    }
}

void TestCommands::windowShowsThePicture()
{
    // This test also runs at twice the pixel density (see tests/CMakeLists.txt):
    // the picture then grows with the window, each of its pixels a 2 x 2 block.
    const int ratio = qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2 ? 2 : 1;
    // Makes sure the scale factor from the environment has really taken effect; otherwise the run
    // at double density would test nothing new.
    QCOMPARE(form->devicePixelRatio(), ratio);
    setSize(2);
    ResultMatrix = matrixOf({{5, 11}, {11, 25}});
    click(form->Button4);

    const QImage picture = form->Image1->picture();
    // grab() renders in device pixels, so at ratio 2 the 249 x 217 picture comes back as 498 x
    // 434.
    const QImage shown = form->Image1->grab().toImage();
    QCOMPARE(shown.size(), picture.size() * ratio);
    // Integer division leads back to the source pixel: at ratio 2, shown (5,3) must equal picture
    // (2,1). The exact comparison rules out smooth scaling, and QFAIL ends the test at the first
    // difference.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixelColor(x, y) != picture.pixelColor(x / ratio, y / ratio))
                QFAIL(qPrintable(QStringLiteral("shown (%1,%2) differs").arg(x).arg(y)));
}

// Creates a QApplication, which widgets need.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
