// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as it opens, and the size selector, driven through real events
// on the offscreen platform.
#include "icons.h"
#include "timescale.h"
#include "windowfixture.h"
#include "workspace.h"

#include <QSignalSpy>
#include <QTest>

namespace
{

// Opens a fresh TForm1 for every test, drives it through its widgets and compares what it shows
// and what the program's global matrices hold. The tests share the pointer form, which init fills
// and cleanup empties, while Form1, MatrixSize and the three matrices are globals that the window
// works on. Snapshot copies the displays into plain values, so a test can take one, change the few
// fields it expects to differ and compare it with the window afterwards. The tests first cover the
// window as it opens, then the ways of changing the size and what must stay untouched by them.
struct Snapshot {
    QStringList memos;
    QString edit;
    QString label5;
    QList<bool> statisticsVisible;
    bool hasPicture = false;

    // The values are matched to the members by position. Edit1 and Label5 are both strings, so
    // swapping them would still compile. isVisible is true only while the window itself is shown
    // too.
    static Snapshot of(const TForm1 &form)
    {
        return {{form.Memo1->toPlainText(), form.Memo2->toPlainText(), form.Memo3->toPlainText(),
                 form.Memo4->toPlainText()},
                form.Edit1->text(),
                form.Label5->text(),
                {form.Label1->isVisible(), form.Label2->isVisible(), form.Label3->isVisible(),
                 form.Label4->isVisible()},
                form.Image1->hasPicture()};
    }
    // Compares every member, so a new one is included by itself, but it must also be filled in
    // above.
    bool operator==(const Snapshot &) const = default;
};

} // namespace

// Qt Test calls init before and cleanup after each test function, and again for each data row, so
// no row sees the window left by another.
class TestForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void window();
    void applicationIcon();
    void components_data();
    void components();
    void labelsFitTheirCaption();
    void panesWrapWithoutScrollBars();
    void captionsFitTheirButtons();
    void tabOrder();
    void startUpTexts();
    void timerRunsFromTheStart();

    void sizeByValue_data();
    void sizeByValue();
    void sizeByKeyboard();
    void sizeOfEachWindow();
    void typingChangesNothing();
    void cellsOutsideTheBlockSurviveSizeChanges();

private:
    std::unique_ptr<TForm1> form;
};

void TestForm::init()
{
    // If this check fails, Qt Test does not run the test function, so the tests may use form
    // without checking it for null.
    QVERIFY(OpenWindow(form, TTicking::Running));
}

void TestForm::cleanup()
{
    // The window must be destroyed before the check, since its end is what takes it out of Form1.
    // The check also fails if a test leaves another window alive.
    form.reset();
    QCOMPARE(Form1, nullptr);
}

void TestForm::window()
{
    QCOMPARE(Form1, form.get());
    QCOMPARE(form->windowTitle(), QStringLiteral("Matice"));
    QCOMPARE(form->size(), QSize(792, 566));
    QCOMPARE(form->windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
}

void TestForm::applicationIcon()
{
    // Its images are read only when asked for; asked, it has all five.
    const QIcon icon = ApplicationIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes{QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48),
                             QSize(256, 256)};
    QCOMPARE(icon.availableSizes(), sizes);
    for (const QSize &size : sizes) {
        // Asking for the pixmap makes the image load, so a size that is listed but cannot be
        // delivered fails here.
        const QImage image = icon.pixmap(size).toImage();
        QCOMPARE(image.size(), size);
        QVERIFY(image.hasAlphaChannel());
    }
}

void TestForm::components_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    // Bold is false unless given; only Edit1 passes true.
    const auto row = [](const char *name, const char *kind, QRect geometry, const char *family,
                        int pixels, bool bold = false) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << geometry
                            << QString::fromLatin1(family) << pixels << bold;
    };
    // Labels size themselves; only their corner is fixed (width -1 below).
    row("Label1", "TLabel", QRect(272, 214, -1, -1), "Tahoma", 11);
    row("Label2", "TLabel", QRect(416, 214, -1, -1), "Tahoma", 11);
    row("Label3", "TLabel", QRect(272, 236, -1, -1), "Tahoma", 11);
    row("Label4", "TLabel", QRect(416, 236, -1, -1), "Tahoma", 11);
    row("Image1", "TImage", QRect(256, 304, 249, 217), "Tahoma", 11);
    row("Label5", "TLabel", QRect(272, 30, -1, -1), "Tahoma", 11);
    row("Memo1", "TMemo", QRect(32, 32, 209, 217), "Courier", 11);
    row("Memo2", "TMemo", QRect(32, 304, 209, 217), "Courier", 11);
    row("Memo3", "TMemo", QRect(520, 32, 209, 217), "Courier", 11);
    row("Memo4", "TMemo", QRect(520, 304, 209, 217), "Courier", 11);
    row("Button1", "QPushButton", QRect(256, 80, 249, 33), "Tahoma", 13);
    row("Button2", "QPushButton", QRect(256, 112, 249, 33), "Tahoma", 13);
    row("Button3", "QPushButton", QRect(256, 144, 249, 33), "Tahoma", 13);
    row("Button4", "QPushButton", QRect(256, 176, 249, 33), "Tahoma", 13);
    row("TrackBar1", "QSlider", QRect(256, 43, 178, 31), "Tahoma", 11);
    row("Edit1", "QLineEdit", QRect(440, 33, 65, 27), "Tahoma", 16, true);
}

void TestForm::components()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    auto *widget = form->findChild<QWidget *>(name);
    QVERIFY(widget);
    // findChild searches at every depth, so this makes sure that the widget sits directly on the
    // window. The positions compared below are relative to that parent.
    QCOMPARE(widget->parentWidget(), form.get());
    // The meta-object names the nearest class with its own Q_OBJECT; a TLabel without the macro
    // would report its base class.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
    QCOMPARE(widget->pos(), geometry.topLeft());
    // A width of -1 marks a label, whose size depends on the font in use.
    if (geometry.width() >= 0)
        QCOMPARE(widget->size(), geometry.size());
    // QFont::family gives the family asked for, not the one found, so this holds on a machine
    // without Tahoma or Courier.
    QCOMPARE(widget->font().family(), family);
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    QCOMPARE(widget->font().bold(), bold);
}

void TestForm::labelsFitTheirCaption()
{
    // Label1 is hidden at this point and Label5 is shown, so resizing must not depend on the label
    // being visible.
    for (TLabel *label : {form->Label1, form->Label5}) {
        QCOMPARE(label->size(), label->sizeHint());
        const QSize before = label->size();
        // The size is compared right after the call with no events processed in between, so
        // setCaption has to resize the label itself.
        label->setCaption(QStringLiteral("Pruměr = 123456,78"));
        QCOMPARE(label->size(), label->sizeHint());
        QVERIFY(label->width() > before.width());
    }
    // The longer caption may widen the label but must not move its corner.
    QCOMPARE(form->Label1->pos(), QPoint(272, 214));
}

void TestForm::panesWrapWithoutScrollBars()
{
    for (TMemo *memo : form->findChildren<TMemo *>()) {
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!memo->isReadOnly());
        // This asks only what the font requests. QFontInfo below tells what was really found, and
        // its family is printed when that one is not fixed pitch.
        QVERIFY(memo->font().fixedPitch());
        QVERIFY2(QFontInfo(memo->font()).fixedPitch(),
                 qPrintable(QFontInfo(memo->font()).family()));
    }
}

void TestForm::captionsFitTheirButtons()
{
    // The size hint covers the caption together with the button's own margins, in the style and
    // font in use.
    for (QPushButton *button : {form->Button1, form->Button2, form->Button3, form->Button4})
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
}

void TestForm::tabOrder()
{
    // Memo1 stands at the end again to show that the order closes into a ring after Edit1.
    const QStringList expected{"Memo1",   "Memo2",   "Memo3",     "Memo4", "Button1", "Button2",
                               "Button3", "Button4", "TrackBar1", "Edit1", "Memo1"};
    form->Memo1->setFocus();
    // Focus arrives only once the window is active, which can take some turns of the event loop,
    // so the check is repeated until it holds.
    QTRY_COMPARE(QApplication::focusWidget(), form->Memo1);
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        // Each Tab goes to the widget that has the focus now, so one wrong step changes all the
        // names after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    // Memo1 is editable, so an empty text shows that Tab moved the focus instead of being typed.
    QCOMPARE(form->Memo1->toPlainText(), QString());
}

void TestForm::startUpTexts()
{
    QCOMPARE(MatrixSize, 4);
    QCOMPARE(form->Memo1->lines(), QStringList());
    QCOMPARE(form->Memo2->lines(), QStringList());
    // Memo3 and Memo4 both open with the one line "Memo1", not with their own names.
    QCOMPARE(form->Memo3->lines(), QStringList{"Memo1"});
    QCOMPARE(form->Memo4->lines(), QStringList{"Memo1"});
    QCOMPARE(form->Edit1->text(), QStringLiteral("4"));
    QCOMPARE(form->Label5->text(), QStringLiteral("Matice 4x4"));
    QCOMPARE(form->TrackBar1->minimum(), 2);
    QCOMPARE(form->TrackBar1->maximum(), 5);
    QCOMPARE(form->TrackBar1->value(), 4);
    const QStringList hiddenCaptions{"Label1", "Label2", "Label3", "Label4"};
    const QList<TLabel *> statistics{form->Label1, form->Label2, form->Label3, form->Label4};
    for (int i = 0; i < statistics.size(); ++i) {
        // The captions are checked although the labels are hidden, because the text is set whether
        // or not it shows.
        QCOMPARE(statistics[i]->text(), hiddenCaptions[i]);
        QVERIFY(!statistics[i]->isVisible());
    }
    QVERIFY(form->Label5->isVisible());
    QVERIFY(!form->Image1->hasPicture());
    // An image with no picture shows the window's background, nothing else.
    const QImage shown = form->Image1->grab().toImage();
    // Image1 is 249 by 217 pixels, so the points below are its first pixel, its middle and its
    // last pixel.
    const QColor background = form->palette().color(QPalette::Window);
    for (const QPoint at : {QPoint(0, 0), QPoint(124, 108), QPoint(248, 216)})
        QCOMPARE(shown.pixelColor(at), background);
}

void TestForm::timerRunsFromTheStart()
{
    QVERIFY(form->Timer1->isActive());
    QCOMPARE(form->Timer1->interval(), 100);
    QSignalSpy ticks(form->Timer1, &QTimer::timeout);
    // wait returns at the first tick; the five seconds, scaled, are only the limit for a slow
    // machine.
    QVERIFY(ticks.wait(scaledMilliseconds(5000)));
}

void TestForm::sizeByValue_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::newRow("2") << 2 << "Matice 2x2";
    QTest::newRow("3") << 3 << "Matice 3x3";
    QTest::newRow("5") << 5 << "Matice 5x5";
    QTest::newRow("4 after 2") << 4 << "Matice 4x4";
}

void TestForm::sizeByValue()
{
    QFETCH(int, position);
    QFETCH(QString, caption);
    // The window opens at 4, and a slider set to the value it already has reports no change. Going
    // to 2 first makes the step to 4 a real one.
    if (position == 4)
        form->TrackBar1->setValue(2);
    // Taken after the detour above and changed in two fields only, so the comparison also demands
    // that the memos, the statistics labels and the picture stay as they were.
    Snapshot expected = Snapshot::of(*form);
    expected.edit = QString::number(position);
    expected.label5 = caption;

    form->TrackBar1->setValue(position);

    QCOMPARE(MatrixSize, position);
    QCOMPARE(Snapshot::of(*form), expected);
    QCOMPARE(form->Label5->size(), form->Label5->sizeHint());
}

// The newest window alive is the program's Form1; each window's selector
// still sets its own displays.
void TestForm::sizeOfEachWindow()
{
    {
        TForm1 newer;
        QCOMPARE(Form1, &newer);
        // This moves the selector of the older window while Form1 points to the newer one. A
        // handler that wrote through Form1 would change the displays of newer.
        form->TrackBar1->setValue(2);
        QCOMPARE(form->Edit1->text(), QStringLiteral("2"));
        QCOMPARE(form->Label5->text(), QStringLiteral("Matice 2x2"));
        QCOMPARE(newer.Edit1->text(), QStringLiteral("4"));
        QCOMPARE(newer.Label5->text(), QStringLiteral("Matice 4x4"));
        {
            // The inner scope ends this window first, and Form1 must then fall back to the next
            // newest one, not to null.
            TForm1 newest;
            QCOMPARE(Form1, &newest);
        }
        QCOMPARE(Form1, &newer);
    }
    QCOMPARE(Form1, form.get());
}

void TestForm::sizeByKeyboard()
{
    form->TrackBar1->setFocus();
    // Each step starts from the size the previous one left, beginning at 4, so the order counts.
    // The second Left at 2 and the Right at 5 check that the ends hold. Page Down from 5 gives 4
    // and Page Up from 2 gives 3, so a page is a single step.
    const struct {
        Qt::Key key;
        int size;
    } steps[] = {{Qt::Key_Left, 3},  {Qt::Key_Left, 2},     {Qt::Key_Left, 2}, {Qt::Key_End, 5},
                 {Qt::Key_Right, 5}, {Qt::Key_PageDown, 4}, {Qt::Key_Home, 2}, {Qt::Key_PageUp, 3}};
    for (const auto &step : steps) {
        QTest::keyClick(form->TrackBar1, step.key);
        QCOMPARE(MatrixSize, step.size);
        QCOMPARE(form->Edit1->text(), QString::number(step.size));
        QCOMPARE(form->Label5->text(), QStringLiteral("Matice %1x%1").arg(step.size));
    }
    QCOMPARE(form->Memo1->lines(), QStringList());
    QCOMPARE(form->Memo3->lines(), QStringList{"Memo1"});
    QVERIFY(!form->Label1->isVisible());
}

void TestForm::typingChangesNothing()
{
    form->Edit1->setFocus();
    // With the old text selected, the typed 5 replaces the 4 instead of joining it.
    form->Edit1->selectAll();
    QTest::keyClicks(form->Edit1, QStringLiteral("5"));
    QCOMPARE(form->Edit1->text(), QStringLiteral("5"));
    // Edit1 keeps what was typed, but size, slider and caption do not follow: the box shows the
    // size and does not set it.
    QCOMPARE(MatrixSize, 4);
    QCOMPARE(form->TrackBar1->value(), 4);
    QCOMPARE(form->Label5->text(), QStringLiteral("Matice 4x4"));

    QTest::keyClicks(form->Memo3, QStringLiteral("2"));
    QCOMPARE(MatrixSize, 4);
    // Typing into a result pane must not reach the work matrix either, which still equals an empty
    // TMatrix.
    QCOMPARE(WorkMatrix, TMatrix{});
}

void TestForm::cellsOutsideTheBlockSurviveSizeChanges()
{
    for (int row = 1; row <= MaxMatrixSize; ++row)
        for (int column = 1; column <= MaxMatrixSize; ++column) {
            // Three different formulas, so that a matrix written into another one shows: row 2,
            // column 3 holds 5, 6 and -1.
            WorkMatrix(row, column) = row + column;
            SavedMatrix(row, column) = row * column;
            ResultMatrix(row, column) = row - column;
        }
    // Copies, taken before the slider moves; the globals are compared with them afterwards.
    const TMatrix work = WorkMatrix, saved = SavedMatrix, result = ResultMatrix;
    // From 4 the block grows to 5, shrinks to 2 and grows back, so cells leave the block and enter
    // it again. Clearing them on either way would be noticed.
    for (const int size : {5, 2, 3, 5})
        form->TrackBar1->setValue(size);
    QCOMPARE(WorkMatrix, work);
    QCOMPARE(SavedMatrix, saved);
    QCOMPARE(ResultMatrix, result);
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestForm)
#include "tst_form.moc"
