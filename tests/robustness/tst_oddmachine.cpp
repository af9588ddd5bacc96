// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart, its statistics and the ticker on machines unlike the developer's.
// CMake runs this file once per machine: with a private fontconfig set-up
// that installs exactly the families listed in MATICE_TEST_SCREEN_FONTS (none,
// one, twelve, thirteen, fourteen or forty: twelve leave the list one short of
// an entry 13 and thirteen give it one; or fourteen, seven of which come from
// two foundries, so that the font database lists each of those seven twice,
// as "Alder Test 1 [PfEd]" and "Alder Test 1 [URW ]"), and under locales
// whose decimal separator is a comma, a point or the Arabic one, some of
// which write their own numbers with other digits than 0-9.
#include "chart.h"
#include "ticker.h"
#include "windowfixture.h"
#include "workspace.h"

#include <QFile>
#include <QFontMetrics>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace
{

// The font list of this machine as the fixture wrote it: "Default" and the
// families, sorted ignoring case. Empty when the run uses the machine's fonts.
QStringList screenFonts()
{
    QFile file(qEnvironmentVariable("MATICE_TEST_SCREEN_FONTS"));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

#ifdef Q_OS_WIN
// On Windows the run's locale is the Windows user locale, which Wine takes
// from LC_ALL when the program starts: "cs_CZ.UTF-8" becomes cs-CZ, and "C"
// the default, en-US. Its separator is the one Windows itself states for it,
// not taken from the toolkit. Windows' locale data are not the C library's:
// under Wine 8, ar-EG writes a point.
QString separatorOfThisLocale()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH]{};
    wchar_t separator[8]{};
    if (!GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) ||
        !GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8))
        return {};
    QString wanted = qEnvironmentVariable("LC_ALL").section(u'.', 0, 0).replace(u'_', u'-');
    if (wanted.isEmpty() || wanted == u"C")
        wanted = QStringLiteral("en-US");
    if (QString::fromWCharArray(name) != wanted)
        return {}; // the fixture did not take: no separator to expect
    return QString::fromWCharArray(separator);
}
#else
// The separator each locale of the runs writes before decimals, as people
// there write it, and not taken from the toolkit.
QString separatorOfThisLocale()
{
    static const QHash<QString, QString> separators{
        {"C", "."},     {"en_US", "."}, {"de_CH", "."},      {"bn_BD", "."},
        {"cs_CZ", ","}, {"sv_SE", ","}, {"fa_IR", "\u066B"}, {"ar_EG", "\u066B"}};
    const QString locale = qEnvironmentVariable("LC_ALL").section(u'.', 0, 0);
    return separators.value(locale.isEmpty() ? QStringLiteral("C") : locale);
}
#endif

// The window as it shows now: grabbing paints it afresh from what it keeps.
QImage windowPicture(QWidget &form)
{
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle that holds every pixel that differs.
QRect changedArea(const QImage &before, const QImage &after)
{
    QRect area;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

bool hasOtherThan(const QImage &image, QColor color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != color.rgb())
                return true;
    return false;
}

void setResultBlock(int size, const QList<int> &cells)
{
    ResultMatrix = TMatrix{};
    for (int i = 0; i < cells.size(); ++i)
        ResultMatrix(i / size + 1, i % size + 1) = cells[i];
}

} // namespace

class TestOddMachine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fontsOfThisMachine();
    void chartCompletes();
    void averageWritesThisLocalesSeparator();
    void tickerDraws();

private:
    std::unique_ptr<TForm1> form;
};

void TestOddMachine::init()
{
    QVERIFY(OpenWindow(form, TTicking::Stopped));
}

void TestOddMachine::cleanup()
{
    form.reset();
}

void TestOddMachine::fontsOfThisMachine()
{
    // Proves the fixture: the chart's font list holds the private families
    // and no other name, the toolkit's generic ones included. The runs on the
    // machine's own fonts (the locales) have no fixture to prove and leave
    // this function out (tests/robustness/CMakeLists.txt).
    const QStringList expected = screenFonts();
    QVERIFY2(!expected.isEmpty(), "MATICE_TEST_SCREEN_FONTS names no font list of a set-up");
    QCOMPARE(ScreenFonts(), expected);
}

void TestOddMachine::chartCompletes()
{
    const QString fontBefore = form->Image1->Canvas().Font.Name;
    WorkMatrix(1, 1) = 1;
    WorkMatrix(1, 2) = 2;
    WorkMatrix(2, 1) = 3;
    WorkMatrix(2, 2) = 4;
    form->TrackBar1->setValue(2);
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    QTest::mouseClick(form->Button4, Qt::LeftButton);

    const QString separator = separatorOfThisLocale();
    QVERIFY2(!separator.isEmpty(), "a locale missing from the table of separators, or not taken");
    const QStringList captions{"Min = 5", "Max = 25", "Suma = 52", "Pruměr = 13"};
    const QList<TLabel *> labels{form->Label1, form->Label2, form->Label3, form->Label4};
    for (int i = 0; i < labels.size(); ++i) {
        QCOMPARE(labels[i]->text(), captions[i]);
        QVERIFY(labels[i]->isVisible());
    }

    // Bars 0..3 for 5, 11, 11, 25: top outline, blue inside, black base.
    const QImage picture = form->Image1->picture();
    const int values[] = {5, 11, 11, 25};
    for (int k = 0; k < 4; ++k) {
        const int x = 24 + 9 * k;
        QCOMPARE(picture.pixelColor(x, 180 - values[k]), QColor(Qt::black));
        QCOMPARE(picture.pixelColor(x, 179), QColor(Qt::blue));
        QCOMPARE(picture.pixelColor(x, 180 - values[k] - 1), QColor(Qt::white));
    }

    // The title is in entry 13 of the list where there is one, else the
    // surface keeps the font of "0" and "100" (entry 1), else its own.
    const QStringList fonts = screenFonts();
    if (fonts.isEmpty())
        return;
    const QString titleFont = fonts.size() > 13  ? fonts[13]
                              : fonts.size() > 1 ? fonts[1]
                                                 : fontBefore;
    QCOMPARE(form->Image1->Canvas().Font.Name, titleFont);
}

void TestOddMachine::averageWritesThisLocalesSeparator()
{
    // 2 / 16 is 0.125, which rounds to 0.12: a separator and digits that
    // some of these locales would write with their own figures.
    form->TrackBar1->setValue(4);
    setResultBlock(4, {2});
    QTest::mouseClick(form->Button4, Qt::LeftButton);

    const QString separator = separatorOfThisLocale();
    QVERIFY2(!separator.isEmpty(), "a locale missing from the table of separators, or not taken");
    QCOMPARE(form->Label4->text(), QStringLiteral("Pruměr = 0") + separator + QStringLiteral("12"));
    QVERIFY(form->Label4->isVisible());
}

void TestOddMachine::tickerDraws()
{
    // Each tick of the first pass paints its own slot and nothing else: the
    // character's box in the surface's brush, made yellow here so that it
    // shows, and, wherever the machine has a font to stand in for the
    // ticker's, the letter's ink on it.
    form->resize(792, 700); // the line then runs below every component
    QTRY_COMPARE(form->size(), QSize(792, 700));
    form->Canvas().Brush.Color = Qt::yellow;
    const bool letters = ScreenFonts().size() > 1; // more than "Default"
    CreditsPos = 0;
    const QSize outer = form->frameGeometry().size();
    for (int k = 1; k <= 4; ++k) {
        const QImage before = windowPicture(*form);
        form->Timer1Timer();
        const QImage after = windowPicture(*form);
        const int lineHeight = QFontMetrics(form->Canvas().qtFont()).height();
        const QRect slot(outer.width() / 2 - 230 + 13 * k, outer.height() - 50, 13, lineHeight);
        const QString tick = QStringLiteral("tick %1").arg(k);
        const QRect changed = changedArea(before, after);
        QVERIFY2(!changed.isEmpty(), qPrintable(tick + " drew nothing"));
        QVERIFY2(slot.contains(changed), qPrintable(tick + " drew outside its slot"));
        const QImage drawn = after.copy(changed);
        QVERIFY2(drawn.pixel(0, 0) == QColor(Qt::yellow).rgb(), qPrintable(tick + " drew no box"));
        if (letters)
            QVERIFY2(hasOtherThan(drawn, Qt::yellow), qPrintable(tick + " drew no letter"));
    }
    // And on through the colour changes of a few more passes.
    for (int tick = 4; tick < 100; ++tick)
        form->Timer1Timer();
    QCOMPARE(CreditsPos, 4);
}

QTEST_MAIN(TestOddMachine)
#include "tst_oddmachine.moc"
