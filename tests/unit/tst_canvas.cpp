// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The drawing surface's pixel rules, checked on a small image whose every
// pixel starts grey, so that anything drawn where nothing should be shows.
#include "canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>

namespace
{

const QColor Untouched(0x80, 0x80, 0x80);
const QColor Black(Qt::black);

class Sheet : public TCanvasTarget
{
public:
    explicit Sheet(QSize size) : image(size, QImage::Format_RGB32) { image.fill(Untouched); }
    QImage &canvasImage() override { return image; }
    void canvasChanged(const QRect &area) override { changed |= area; }

    QImage image;
    QRect changed;
};

// Lists every pixel whose colour differs from what `expected` says, so that
// a failure names the places rather than just "images differ".
template <typename Expected> QString mismatches(const QImage &image, Expected expected)
{
    QStringList found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor want = expected(x, y);
            if (image.pixelColor(x, y) != want && found.size() < 10)
                found << QStringLiteral("(%1,%2) is %3, not %4")
                             .arg(x)
                             .arg(y)
                             .arg(image.pixelColor(x, y).name(), want.name());
        }
    return found.join(u"; ");
}

} // namespace

class TestCanvas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rectangle_data();
    void rectangle();
    void line_data();
    void line();
    void linesContinueFromTheirEnd();
    void dottedLine();
    void textOnABoxOfTheBrushColour();
};

void TestCanvas::rectangle_data()
{
    QTest::addColumn<QRect>("corners"); // x1, y1 as topLeft, x2, y2 as bottomRight
    QTest::addColumn<QRect>("covered"); // the pixels drawn, outline included
    const auto row = [](const char *name, int x1, int y1, int x2, int y2, QRect covered) {
        QTest::newRow(name) << QRect(QPoint(x1, y1), QPoint(x2, y2)) << covered;
    };
    row("ordinary", 2, 3, 10, 8, QRect(QPoint(2, 3), QPoint(9, 7)));
    row("corners swapped", 10, 8, 2, 3, QRect(QPoint(2, 3), QPoint(9, 7)));
    row("corners crossed", 10, 3, 2, 8, QRect(QPoint(2, 3), QPoint(9, 7)));
    // A chart bar of value 0: corners one row apart, drawn upside down.
    row("one row high", 2, 9, 10, 8, QRect(QPoint(2, 8), QPoint(9, 8)));
    row("one column wide", 5, 2, 6, 9, QRect(QPoint(5, 2), QPoint(5, 8)));
    row("two by two, all outline", 4, 4, 6, 6, QRect(QPoint(4, 4), QPoint(5, 5)));
    // A bar taller than the image: its top edge lies above row 0.
    row("cut off at the top left", -3, -2, 5, 4, QRect(QPoint(-3, -2), QPoint(4, 3)));
    row("no width", 5, 2, 5, 9, QRect());
}

void TestCanvas::rectangle()
{
    QFETCH(QRect, corners);
    QFETCH(QRect, covered);
    Sheet sheet(QSize(16, 12));
    TCanvas canvas(sheet);
    const QColor brush(Qt::blue);
    canvas.Brush.Color = brush;

    canvas.Rectangle(corners.left(), corners.top(), corners.right(), corners.bottom());

    const QString wrong = mismatches(sheet.image, [&](int x, int y) {
        if (!covered.contains(x, y))
            return Untouched;
        const bool edge = x == covered.left() || x == covered.right() || y == covered.top() ||
                          y == covered.bottom();
        return edge ? Black : brush;
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    if (!covered.isEmpty())
        QVERIFY(sheet.changed.contains(covered & sheet.image.rect()));
}

void TestCanvas::line_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QPoint>>("drawn");
    const auto run = [](QPoint first, QPoint step, int count) {
        QList<QPoint> points;
        for (int i = 0; i < count; ++i)
            points << first + step * i;
        return points;
    };
    QTest::newRow("rightwards") << QPoint(2, 5) << QPoint(9, 5) << run({2, 5}, {1, 0}, 7);
    QTest::newRow("leftwards") << QPoint(9, 5) << QPoint(2, 5) << run({9, 5}, {-1, 0}, 7);
    QTest::newRow("downwards") << QPoint(4, 1) << QPoint(4, 10) << run({4, 1}, {0, 1}, 9);
    QTest::newRow("upwards, like the chart's axis")
        << QPoint(4, 10) << QPoint(4, 1) << run({4, 10}, {0, -1}, 9);
    QTest::newRow("diagonal") << QPoint(1, 1) << QPoint(6, 6) << run({1, 1}, {1, 1}, 5);
    QTest::newRow("no length") << QPoint(3, 3) << QPoint(3, 3) << QList<QPoint>{};
    QTest::newRow("leaving the image") << QPoint(12, 2) << QPoint(20, 2) << run({12, 2}, {1, 0}, 4);
}

void TestCanvas::line()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, drawn);
    Sheet sheet(QSize(16, 12));
    TCanvas canvas(sheet);

    canvas.MoveTo(from.x(), from.y());
    QCOMPARE(sheet.image.pixelColor(from), Untouched); // moving draws nothing
    canvas.LineTo(to.x(), to.y());

    const QString wrong = mismatches(sheet.image, [&](int x, int y) {
        return drawn.contains(QPoint(x, y)) ? Black : Untouched;
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    for (const QPoint &point : std::as_const(drawn))
        QVERIFY2(sheet.changed.contains(point), "a drawn pixel left out of the repaint");
    QCOMPARE(canvas.PenPos(), to);
}

void TestCanvas::linesContinueFromTheirEnd()
{
    Sheet sheet(QSize(12, 12));
    TCanvas canvas(sheet);
    canvas.MoveTo(2, 2);
    canvas.LineTo(8, 2);
    canvas.LineTo(8, 8);
    // The corner left out by the first line is the start of the second.
    QCOMPARE(sheet.image.pixelColor(7, 2), Black);
    QCOMPARE(sheet.image.pixelColor(8, 2), Black);
    QCOMPARE(sheet.image.pixelColor(8, 7), Black);
    QCOMPARE(sheet.image.pixelColor(8, 8), Untouched);
    QCOMPARE(sheet.image.pixelColor(9, 2), Untouched);
}

void TestCanvas::dottedLine()
{
    Sheet sheet(QSize(24, 6));
    TCanvas canvas(sheet);
    const QColor brush(Qt::yellow);
    canvas.Brush.Color = brush;
    canvas.Pen.Style = TPenStyle::Dot;
    canvas.MoveTo(1, 3);
    canvas.LineTo(21, 3);

    // Three pixels of pen, three of brush, from the start up to the end.
    const QString wrong = mismatches(sheet.image, [&](int x, int y) {
        if (y != 3 || x < 1 || x >= 21)
            return Untouched;
        return (x - 1) % 6 < 3 ? Black : brush;
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestCanvas::textOnABoxOfTheBrushColour()
{
    Sheet sheet(QSize(40, 30));
    TCanvas canvas(sheet);
    const QColor brush(Qt::yellow);
    const QColor ink(Qt::red);
    canvas.Brush.Color = brush;
    canvas.Font.Color = ink;
    canvas.Font.Name = QStringLiteral("DejaVu Sans");

    canvas.TextOut(3, 2, QStringLiteral("0"));

    const QFontMetrics metrics(canvas.qtFont());
    const QRect box(3, 2, metrics.horizontalAdvance(QStringLiteral("0")), metrics.height());
    QVERIFY(box.width() > 2 && box.height() > 5);
    int inked = 0;
    const QString wrong = mismatches(sheet.image, [&](int x, int y) {
        if (!box.contains(x, y))
            return Untouched;
        // Inside the box only the two colours: glyph edges are not blended.
        const QColor here = sheet.image.pixelColor(x, y);
        inked += here == ink;
        return here == ink ? ink : brush;
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY(inked > 0);
    // The box starts at the given point; the glyph lies below its top row.
    QCOMPARE(sheet.image.pixelColor(3, 2), brush);
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
