// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The credits line on the window's own surface: where each tick draws, in
// which colour, what it repaints, and what erases it. Ticks are driven by
// calling the handler; pictures are read back by grabbing the window.
#include "ticker.h"
#include "windowfixture.h"
#include "windowsurface.h"
#include "workspace.h"

#include <QExposeEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace
{

// Tall enough that the line runs below every component, on the background.
constexpr QSize TestSize(792, 700);

class Bitmap : public TCanvasTarget
{
public:
    explicit Bitmap(QSize size) : image(size, QImage::Format_RGB32) { image.fill(Qt::white); }
    QImage &canvasImage() override { return image; }
    void canvasChanged(const QRect &) override {}
    QImage image;
};

// Counts the window handle's expose events and records the form's paint
// regions, so that tests wait for the window system instead of the clock.
class FormEvents : public QObject
{
public:
    explicit FormEvents(TForm1 &form) : form(form)
    {
        form.installEventFilter(this);
        form.windowHandle()->installEventFilter(this);
    }

    QList<QRegion> paints;
    int exposes = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &form && event->type() == QEvent::Paint)
            paints << static_cast<QPaintEvent *>(event)->region();
        if (watched == form.windowHandle() && event->type() == QEvent::Expose)
            ++exposes;
        return false;
    }

    QRegion painted() const
    {
        QRegion all;
        for (const QRegion &region : paints)
            all += region;
        return all;
    }

private:
    TForm1 &form;
};

// Where character k of the line belongs for the window's current outer size.
QRect characterBox(TForm1 &form, int k)
{
    const QSize outer = form.frameGeometry().size();
    const QFontMetrics metrics(form.Canvas().qtFont());
    return QRect(outer.width() / 2 - 230 + 13 * k, outer.height() - 50,
                 metrics.horizontalAdvance(CreditsText.at(k - 1)), metrics.height());
}

// Character k as it should look: in `color`, on the surface's brush.
QImage expectedCharacter(TForm1 &form, int k, QColor color)
{
    Bitmap bitmap(characterBox(form, k).size());
    TCanvas canvas(bitmap);
    canvas.Brush = form.Canvas().Brush;
    canvas.Font = form.Canvas().Font;
    canvas.Font.Color = color;
    canvas.TextOut(0, 0, CreditsText.mid(k - 1, 1));
    return bitmap.image;
}

// What the window shows: grabbing paints it afresh from what it keeps.
QImage grabbed(QWidget &form)
{
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where the pixels of one colour lie: the left edges of the runs of columns
// that hold one (a run reaching the left edge of the picture not counted, as
// its start is cut off) and the topmost row that holds one.
struct Ink {
    QList<int> runStarts;
    int top = -1;
};

Ink inkOf(const QImage &picture, QColor color)
{
    QList<bool> columns(picture.width(), false);
    Ink ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == color.rgb()) {
                columns[x] = true;
                if (ink.top < 0)
                    ink.top = y;
            }
    for (int x = 1; x < picture.width(); ++x)
        if (columns[x] && !columns[x - 1])
            ink.runStarts << x;
    return ink;
}

QImage filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

class TestTicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startsWithTheWindowsLook();
    void placesCharacters_data();
    void placesCharacters();
    void componentsCoverTheLine();
    void tickRepaintsOnlyItsCharacter();
    void systemRepaintErases_data();
    void systemRepaintErases();
    void keepsOnlyTheLine();
    void shapesLandWhereTheyWouldOnABitmap();
    void wrapsShareTheFillsGenerator();
    void timerDrivesTheTicker();
    void eachWindowTicksOnItself();

private:
    void tick(int times = 1);
    // Waits until the form has repainted `area` since the recorder was reset.
    void waitForPaint(const QRect &area);
    // Resizes and waits until the window system has shown the new size.
    void resizeAndSettle(QSize size);
    QColor windowColor() const { return form->palette().color(QPalette::Window); }
    QColor textColor() const { return form->palette().color(QPalette::WindowText); }

    std::unique_ptr<TForm1> form;
    std::unique_ptr<FormEvents> events;
};

void TestTicker::init()
{
    QVERIFY(OpenWindow(form, TTicking::Stopped, TestSize));
    events = std::make_unique<FormEvents>(*form);
}

void TestTicker::cleanup()
{
    events.reset();
    form.reset();
}

void TestTicker::tick(int times)
{
    for (int i = 0; i < times; ++i)
        form->Timer1Timer();
}

void TestTicker::waitForPaint(const QRect &area)
{
    const QRect visible = area & form->rect();
    QTRY_VERIFY((QRegion(visible) - events->painted()).isEmpty());
}

void TestTicker::resizeAndSettle(QSize size)
{
    if (form->size() == size)
        return;
    const int exposes = events->exposes;
    form->resize(size);
    QTRY_COMPARE(form->size(), size);
    QTRY_VERIFY(events->exposes > exposes);
}

void TestTicker::startsWithTheWindowsLook()
{
    TCanvas &canvas = form->Canvas();
    QCOMPARE(canvas.Brush.Color, windowColor());
    QCOMPARE(canvas.Font.Name, QStringLiteral("Tahoma"));
    QCOMPARE(canvas.Font.Height, -11);
    QCOMPARE(canvas.Font.Color, textColor());

    CreditsText = QStringLiteral("stale");
    RandomSeed = 42;
    tick();
    QCOMPARE(CreditsText.size(), 32);
    QCOMPARE(CreditsPos, 1);
    QCOMPARE(canvas.Font.Name, QStringLiteral("Courier New"));
    QCOMPARE(canvas.Font.Color, textColor());
    QCOMPARE(canvas.Brush.Color, windowColor());
    tick(31);
    QCOMPARE(CreditsPos, 32);
    QCOMPARE(RandomSeed, 42u); // the first pass draws no colour
}

void TestTicker::placesCharacters_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("ticks");
    QTest::newRow("first character") << TestSize << 1;
    QTest::newRow("whole first pass") << TestSize << 32;
    QTest::newRow("second pass starts in red") << TestSize << 33;
    QTest::newRow("odd width halves downwards") << QSize(1001, 640) << 34;
    QTest::newRow("narrow window cuts the line") << QSize(400, 640) << 32;
}

void TestTicker::placesCharacters()
{
    QFETCH(QSize, size);
    QFETCH(int, ticks);
    resizeAndSettle(size);
    // A brush unlike the background shows each character's whole box.
    form->Canvas().Brush.Color = Qt::yellow;
    RandomSeed = 134775814u; // the next draw of 0..255 is 220

    tick(ticks);
    QCOMPARE(CreditsPos, (ticks - 1) % 32 + 1);
    // The line's place read back from the pixels: the yellow boxes start at
    // Width div 2 - 217 for character 1 and 13 pixels apart (character 32 at
    // Width div 2 + 186), 50 pixels above the window's outer bottom edge.
    const QImage window = grabbed(*form);
    const QSize outer = form->frameGeometry().size();
    QList<int> lefts;
    for (int k = 1; k <= std::min(ticks, 32); ++k)
        if (const int left = outer.width() / 2 - 217 + 13 * (k - 1);
            left > 0 && left < window.width())
            lefts << left;
    const Ink yellow = inkOf(window, Qt::yellow);
    QCOMPARE(yellow.runStarts, lefts);
    QCOMPARE(yellow.top, outer.height() - 50);

    const int redrawn = ticks - 32; // characters already drawn again in red
    for (int k = 1; k <= std::min(ticks, 32); ++k) {
        const QRect box = characterBox(*form, k);
        const QRect visible = box & form->rect();
        if (visible.isEmpty())
            continue;
        const QColor color = k <= redrawn ? QColor(220, 0, 0) : textColor();
        const QImage expected =
            expectedCharacter(*form, k, color).copy(visible.translated(-box.topLeft()));
        QVERIFY2(window.copy(visible) == expected,
                 qPrintable(QStringLiteral("character %1").arg(k)));
        // Nothing of the box spills onto the background around it.
        const QRect left(box.left() - 1, box.top(), 1, box.height());
        const QRect above(box.left(), box.top() - 1, box.width(), 1);
        for (const QRect &edge : {left & form->rect(), above & form->rect()})
            if (!edge.isEmpty())
                QCOMPARE(window.copy(edge), filled(edge.size(), windowColor()));
    }
}

void TestTicker::componentsCoverTheLine()
{
    // At the designed size the line runs across the bottom rows of the lower
    // panes and of the image, which has no picture yet and paints nothing.
    resizeAndSettle(QSize(792, 566));
    form->Canvas().Brush.Color = Qt::yellow;
    tick(32);

    const QImage window = grabbed(*form);
    const QRegion components = form->childrenRegion();
    const QRect image = form->Image1->geometry();
    QVERIFY(!form->Image1->hasPicture());
    int onBackground = 0;
    for (int k = 1; k <= 32; ++k) {
        const QRect box = characterBox(*form, k);
        const QImage expected = expectedCharacter(*form, k, textColor());
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QPoint at(x, y);
                const QColor seen = window.pixelColor(at);
                if (image.contains(at)) {
                    QCOMPARE(seen, windowColor());
                } else if (!components.contains(at)) {
                    QCOMPARE(seen, expected.pixelColor(at - box.topLeft()));
                    ++onBackground;
                }
            }
    }
    QVERIFY(onBackground > 0); // the rows below the components show the line
}

void TestTicker::tickRepaintsOnlyItsCharacter()
{
    tick(5);
    waitForPaint(characterBox(*form, 5));
    events->paints.clear();

    tick();
    const QRect box = characterBox(*form, 6);
    waitForPaint(box);
    for (const QRegion &region : std::as_const(events->paints))
        QCOMPARE(region, QRegion(box));
}

void TestTicker::systemRepaintErases_data()
{
    QTest::addColumn<QString>("repaint");
    QTest::addColumn<QList<int>>("erased");
    QTest::addColumn<QList<int>>("kept");
    QTest::newRow("resize") << "resize" << QList<int>{1, 2, 3, 4} << QList<int>{};
    QTest::newRow("minimise and restore") << "minimise" << QList<int>{1, 2, 3, 4} << QList<int>{};
    QTest::newRow("hide and show") << "hide" << QList<int>{1, 2, 3, 4} << QList<int>{};
    QTest::newRow("uncover part") << "uncover" << QList<int>{2, 3} << QList<int>{1, 4};
}

void TestTicker::systemRepaintErases()
{
    QFETCH(QString, repaint);
    QFETCH(QList<int>, erased);
    QFETCH(QList<int>, kept);
    form->Canvas().Brush.Color = Qt::yellow;
    tick(4);
    waitForPaint(characterBox(*form, 4));
    QList<QRect> boxes;
    for (int k = 1; k <= 4; ++k)
        boxes << characterBox(*form, k);

    events->paints.clear();
    const int exposes = events->exposes;
    if (repaint == "resize") {
        resizeAndSettle(TestSize + QSize(60, 40));
    } else if (repaint == "minimise") {
        form->showMinimized();
        form->showNormal();
        QTRY_VERIFY(events->exposes > exposes);
    } else if (repaint == "hide") {
        form->hide();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    } else {
        QExposeEvent uncovered(QRegion(boxes[1]) + boxes[2]);
        QCoreApplication::sendEvent(form->windowHandle(), &uncovered);
    }

    // Repainted on the screen too, not only forgotten. (Grabbing paints the
    // whole window, so it comes after.)
    for (const int k : std::as_const(erased))
        waitForPaint(boxes[k - 1]);
    QImage window = grabbed(*form);
    for (const int k : std::as_const(erased))
        QCOMPARE(window.copy(boxes[k - 1]), filled(boxes[k - 1].size(), windowColor()));
    for (const int k : std::as_const(kept))
        QCOMPARE(window.copy(boxes[k - 1]), expectedCharacter(*form, k, textColor()));

    // The next character goes where the window's size now puts it.
    tick();
    const QRect next = characterBox(*form, 5);
    window = grabbed(*form);
    QCOMPARE(window.copy(next), expectedCharacter(*form, 5, textColor()));
}

void TestTicker::keepsOnlyTheLine()
{
    const QSize huge(4000, 3000);
    resizeAndSettle(huge);
    QCOMPARE(form->size(), huge);
    auto *surface = form->findChild<TWindowSurface *>();
    QVERIFY(surface);
    QVERIFY(surface->retainedRect().isEmpty());

    tick(32);
    const QRect line = characterBox(*form, 1) | characterBox(*form, 32);
    QCOMPARE(surface->retainedRect(), line);
    QVERIFY(line.width() < 450 && line.height() < 30);

    resizeAndSettle(TestSize);
    QVERIFY(surface->retainedRect().isEmpty());
}

void TestTicker::shapesLandWhereTheyWouldOnABitmap()
{
    // The surface keeps only the part drawn on; every operation must still put
    // its pixels where a whole-window bitmap would have them.
    const auto draw = [](TCanvas &canvas) {
        canvas.Brush.Color = Qt::blue;
        canvas.Rectangle(600, 560, 640, 600);
        canvas.Pen.Style = TPenStyle::Dot;
        canvas.MoveTo(400, 650);
        canvas.LineTo(700, 590);
        canvas.Brush.Color = Qt::white;
        canvas.TextOut(420, 600, QStringLiteral("Součet"));
    };
    Bitmap bitmap(form->size());
    bitmap.image.fill(windowColor());
    TCanvas reference(bitmap);
    reference.Font = form->Canvas().Font;
    draw(reference);

    events->paints.clear();
    draw(form->Canvas());
    // A line drawn upwards repaints its start point too.
    QTRY_VERIFY(events->painted().contains(QPoint(400, 650)));
    const QRect area(390, 550, 320, 110);
    QCOMPARE(grabbed(*form).copy(area), bitmap.image.copy(area));
}

void TestTicker::wrapsShareTheFillsGenerator()
{
    RandomSeed = 134775814u;
    tick(33);
    QCOMPARE(form->Canvas().Font.Color, QColor(220, 0, 0));
    QCOMPARE(RandomSeed, 3698175007u); // one draw, at the wrap only

    // The fill goes on from the ticker's draw: 1, 2, 6 where, without the
    // wrap, it would have drawn 7, 1, 2.
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(MatrixSize, 4);
    QCOMPARE((QList<int>{WorkMatrix(1, 1), WorkMatrix(1, 2), WorkMatrix(1, 3)}),
             (QList<int>{1, 2, 6}));

    // And the next wrap takes the one value after the fill's sixteen.
    const quint32 afterFill = RandomSeed;
    tick(31);
    QCOMPARE(RandomSeed, afterFill);
    tick();
    const QColor red = form->Canvas().Font.Color;
    const quint32 afterWrap = RandomSeed;
    RandomSeed = afterFill;
    QCOMPARE(red, QColor(RandomBelow(256), 0, 0));
    QCOMPARE(RandomSeed, afterWrap);
}

// Tests build several windows over a run, and the newest one alive is the
// program's Form1: a window's ticks still draw on that window, also once the
// newer one is gone.
void TestTicker::eachWindowTicksOnItself()
{
    const auto kept = [](const TForm1 &window) {
        return window.findChild<TWindowSurface *>()->retainedRect();
    };
    {
        TForm1 newer;
        newer.Timer1->stop();
        newer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&newer));
        QCOMPARE(Form1, &newer);
        tick(3);
        QVERIFY(!kept(*form).isEmpty());
        QVERIFY(kept(newer).isEmpty());
    }
    QCOMPARE(Form1, form.get());
    const QRect before = kept(*form);
    tick();
    QCOMPARE(CreditsPos, 4);
    QVERIFY(kept(*form).width() > before.width());
}

void TestTicker::timerDrivesTheTicker()
{
    form->Timer1->start();
    QTRY_VERIFY(CreditsPos >= 1);
}

QTEST_MAIN(TestTicker)
#include "tst_ticker.moc"
