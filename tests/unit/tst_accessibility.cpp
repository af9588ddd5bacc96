// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology is told, read through Qt's accessibility layer:
// the sentence after each command and slider move; the chart's description;
// and the panes' text interface, by whole characters, at and past the end of
// their text. All of it on the offscreen platform; the events that carry the
// sentences pass Qt only where accessibility is active, and are
// tst_accessibility_events'.
#include "accessibility.h"
#include "windowfixture.h"
#include "workspace.h"

#include <QAccessible>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTest>

#include <utility>

namespace
{

// A range as a text interface answers it.
using Range = std::pair<int, int>;

// The window's notification as assistive technology reads it.
QAccessibleInterface *notificationOf(const TForm1 &form)
{
    for (QObject *child : form.children()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(child);
        if (iface != nullptr && iface->role() == QAccessible::Notification)
            return iface;
    }
    return nullptr;
}

QString describedChart(const TForm1 &form)
{
    return QAccessible::queryAccessibleInterface(form.Image1)->text(QAccessible::Description);
}

void setMatrix(TMatrix &matrix, const QList<QList<int>> &rows)
{
    for (int i = 0; i < rows.size(); ++i)
        for (int j = 0; j < rows[i].size(); ++j)
            matrix(i + 1, j + 1) = rows[i][j];
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void eachCommandAnnouncesWhatTheWindowShows();
    void theDelaySaysTheLastSentence();
    void notificationAddsNothingToTheWindow();
    void chartDescribesItsBarsInDrawingOrder();
    void paneTextInterfaceStaysWithinTheText_data();
    void paneTextInterfaceStaysWithinTheText();
    void paneCountsWholeCharacters_data();
    void paneCountsWholeCharacters();
    void paneSentencesEndAtTheirStop();
    void paneLinesAreTheLinesShown();

private:
    std::unique_ptr<TForm1> form;
};

void TestAccessibility::init()
{
    QVERIFY(OpenWindow(form, TTicking::Running));
}

void TestAccessibility::cleanup()
{
    form.reset();
}

// Each sentence waits for a newer one (see tst_accessibility_events);
// here it is said at once, as the ticker's handler is called directly.
void TestAccessibility::eachCommandAnnouncesWhatTheWindowShows()
{
    QCOMPARE(notificationOf(*form), nullptr);
    const auto said = [this] {
        SayWaitingAnnouncement(*form);
        return LastAnnouncement(*form);
    };

    form->TrackBar1->setValue(2);
    QCOMPARE(said(), QStringLiteral("Matice 2x2"));

    form->Button1->click();
    QCOMPARE(said(), QStringLiteral("Byla vygenerována matice 2 x 2"));

    setMatrix(WorkMatrix, {{1, 2}, {3, 4}});
    form->Button2->click();
    QCOMPARE(said(), QStringLiteral("Byla vygenerována matice: 1 2, 3 4"));

    form->Button3->click();
    QCOMPARE(said(), QStringLiteral("Transponovaná matice: 1 3, 2 4. Součet matic: 2 5, 5 8. "
                                    "Součin matic: 5 11, 11 25"));

    form->Button4->click();
    // The statistics exactly as the labels read them; 52 / 4 is whole, so the
    // locale's decimal separator does not show here.
    QCOMPARE(form->Label4->text(), QStringLiteral("Pruměr = 13"));
    QCOMPARE(said(), QStringLiteral("Min = 5; Max = 25; Suma = 52; Pruměr = 13"));
    QCOMPARE(notificationOf(*form)->text(QAccessible::Name), LastAnnouncement(*form));
}

// A sentence is not said at once but when no newer one was asked for within
// the delay: the timer alone says it, as it does in the program.
void TestAccessibility::theDelaySaysTheLastSentence()
{
    form->Button2->click();
    form->Button3->click();
    QCOMPARE(LastAnnouncement(*form), QString());
    QTRY_VERIFY(LastAnnouncement(*form).startsWith(QStringLiteral("Transponovaná matice: ")));
    SayWaitingAnnouncement(*form);
    QVERIFY(LastAnnouncement(*form).startsWith(QStringLiteral("Transponovaná matice: ")));
}

void TestAccessibility::notificationAddsNothingToTheWindow()
{
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.get());
    const int children = window->childCount();
    const auto widgets = form->findChildren<QWidget *>();

    form->Button2->click();
    SayWaitingAnnouncement(*form);
    QAccessibleInterface *notification = notificationOf(*form);
    QVERIFY(notification != nullptr);
    QCOMPARE(notification->text(QAccessible::Name),
             QStringLiteral("Byla vygenerována matice: 0 0 0 0, 0 0 0 0, 0 0 0 0, 0 0 0 0"));
    QVERIFY(!notification->state().invisible);
    QVERIFY(notification->rect().isEmpty());
    QCOMPARE(notification->childCount(), 0);
    QCOMPARE(notification->parent(), window);
    QCOMPARE(window->childCount(), children);
    QCOMPARE(window->indexOfChild(notification), -1);
    QCOMPARE(form->findChildren<QWidget *>(), widgets);

    // One notification for all commands.
    form->Button2->click();
    QCOMPARE(notificationOf(*form), notification);
}

void TestAccessibility::chartDescribesItsBarsInDrawingOrder()
{
    QCOMPARE(describedChart(*form), QString());

    // Not symmetric, so that the column-by-column bar order shows: bar k is
    // cell [k % n + 1][k / n + 1].
    form->TrackBar1->setValue(2);
    setMatrix(ResultMatrix, {{1, 2}, {3, 4}});
    form->Button4->click();
    QCOMPARE(
        describedChart(*form),
        QStringLiteral("Sloupcový graf prvků matice součinů, hodnoty sloupců zleva: 1, 3, 2, 4"));

    form->Button2->click();
    form->Button3->click();
    QVERIFY(!describedChart(*form).isEmpty());

    form->Button1->click();
    QCOMPARE(describedChart(*form), QString());
    QVERIFY(form->Image1->hasPicture());
}

void TestAccessibility::paneTextInterfaceStaysWithinTheText_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QStringList{};
    QTest::newRow("design text") << QStringList{"Memo1"};
    QTest::newRow("heading and rows")
        << QStringList{"Součin matic", "  81  56  62", "  56  69  71", "  62  71 133"};
}

// Orca's flat review asks for the extents of every character up to the
// length, and other requests reach one past it: each gets the unit at the
// nearest offset within the text, and none prints a warning.
void TestAccessibility::paneTextInterfaceStaysWithinTheText()
{
    QFETCH(QStringList, lines);
    form->Memo3->setText(QString());
    for (const QString &line : lines)
        form->Memo3->addLine(line);
    QAccessibleTextInterface *text =
        QAccessible::queryAccessibleInterface(form->Memo3)->textInterface();
    const QString all = lines.join(u'\n');
    const int length = text->characterCount();
    QCOMPARE(length, all.size());
    // Where each line starts and ends, the line break not counted.
    QList<Range> lineRanges;
    for (int start = 0; const QString &line : lines) {
        lineRanges << Range{start, start + int(line.size())};
        start += int(line.size()) + 1;
    }
    if (lineRanges.isEmpty())
        lineRanges << Range{0, 0};

    QTest::failOnWarning(QRegularExpression(".*"));
    for (int offset = 0; offset <= length + 1; ++offset) {
        const int within = qMin(offset, length);
        const QByteArray where = "offset " + QByteArray::number(offset);
        Range range;
        QVERIFY2(!text->characterRect(offset).isNull(), where);
        QCOMPARE(text->text(offset, offset + 1), all.mid(offset, 1));

        QCOMPARE(text->textAtOffset(offset, QAccessible::CharBoundary, &range.first, &range.second),
                 all.mid(within, 1));
        QCOMPARE(range, Range(within, qMin(within + 1, length)));
        text->textBeforeOffset(offset, QAccessible::CharBoundary, &range.first, &range.second);
        QCOMPARE(range, within > 0 ? Range(within - 1, within) : Range(-1, -1));
        text->textAfterOffset(offset, QAccessible::CharBoundary, &range.first, &range.second);
        QCOMPARE(range, within + 1 < length ? Range(within + 1, within + 2) : Range(-1, -1));

        // The panes hold no prose: a sentence is a whole line, as a line is.
        const Range line = lineRanges.at(all.left(within).count(u'\n'));
        for (auto boundary : {QAccessible::LineBoundary, QAccessible::SentenceBoundary}) {
            QCOMPARE(text->textAtOffset(offset, boundary, &range.first, &range.second),
                     all.mid(line.first, line.second - line.first));
            QCOMPARE(range, line);
        }
        // Within a word (letters and digits, as the panes' words are), the
        // whole run around the offset.
        const QString word =
            text->textAtOffset(offset, QAccessible::WordBoundary, &range.first, &range.second);
        QCOMPARE(word, all.mid(range.first, range.second - range.first));
        if (within < length && all.at(within).isLetterOrNumber()) {
            Range run(within, within + 1);
            while (run.first > 0 && all.at(run.first - 1).isLetterOrNumber())
                --run.first;
            while (run.second < length && all.at(run.second).isLetterOrNumber())
                ++run.second;
            QCOMPARE(range, run);
        }

        // One call at a time: both fill the range, and the two arguments of
        // one call are evaluated in an order the compiler picks, which GCC
        // picks differently on amd64 and arm64.
        const QString atStart = text->attributes(0, &range.first, &range.second);
        QCOMPARE(text->attributes(offset, &range.first, &range.second), atStart);
        QCOMPARE(range, line);
        text->addSelection(offset, offset + 1);
        text->selection(0, &range.first, &range.second);
        QCOMPARE(range, within < length ? Range(within, within + 1) : Range(0, 0));
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
        text->setCursorPosition(offset);
        QCOMPARE(text->cursorPosition(), within);
    }
    QCOMPARE(form->Memo3->lines(), lines);

    // The face shown and its size, which the pane sets in pixels.
    const QFontInfo shown(form->Memo3->font());
    Range range;
    const QString attributes = text->attributes(0, &range.first, &range.second);
    QVERIFY2(attributes.startsWith(QStringLiteral("font-family:\"%1\";font-size:%2pt;")
                                       .arg(shown.family())
                                       .arg(shown.pointSizeF())),
             qPrintable(attributes));
    QVERIFY2(shown.pointSizeF() > 0, qPrintable(attributes));
}

void TestAccessibility::paneCountsWholeCharacters_data()
{
    QTest::addColumn<QString>("content");
    // For each offset up to the length: the character that it falls in.
    QTest::addColumn<QList<Range>>("characters");
    const Range end3(3, 3);
    QTest::newRow("ASCII") << "ab1" << QList<Range>{{0, 1}, {1, 2}, {2, 3}, end3};
    QTest::newRow("Czech letters") << "čřž" << QList<Range>{{0, 1}, {1, 2}, {2, 3}, end3};
    QTest::newRow("combining accent") << "e\u0301x" << QList<Range>{{0, 2}, {0, 2}, {2, 3}, end3};
    QTest::newRow("emoji") << "\U0001F600x" << QList<Range>{{0, 2}, {0, 2}, {2, 3}, end3};
    QTest::newRow("emoji at the end")
        << "x\U0001F600" << QList<Range>{{0, 1}, {1, 3}, {1, 3}, end3};
}

// A character typed into a pane is one unit to a screen reader, however many
// UTF-16 code units it takes: never split, its box as wide as it is drawn.
void TestAccessibility::paneCountsWholeCharacters()
{
    QFETCH(QString, content);
    QFETCH(QList<Range>, characters);
    form->Memo3->setText(content);
    QAccessibleTextInterface *text =
        QAccessible::queryAccessibleInterface(form->Memo3)->textInterface();
    QCOMPARE(text->characterCount(), content.size());
    const QFontMetrics metrics(form->Memo3->font());

    for (int offset = 0; offset < characters.size(); ++offset) {
        const Range character = characters.at(offset);
        const QString whole = content.mid(character.first, character.second - character.first);
        Range range;
        QCOMPARE(text->textAtOffset(offset, QAccessible::CharBoundary, &range.first, &range.second),
                 whole);
        QCOMPARE(range, character);
        text->textAfterOffset(offset, QAccessible::CharBoundary, &range.first, &range.second);
        QCOMPARE(range, character.second < content.size() ? characters.at(character.second)
                                                          : Range(-1, -1));
        text->textBeforeOffset(offset, QAccessible::CharBoundary, &range.first, &range.second);
        QCOMPARE(range, character.first > 0 ? characters.at(character.first - 1) : Range(-1, -1));
        if (whole.isEmpty())
            continue;
        // Asked for one code unit, the interface gives the whole character.
        QCOMPARE(text->text(offset, offset + 1), whole);
        const QRect box = text->characterRect(offset);
        QCOMPARE(box, text->characterRect(character.first));
        QCOMPARE(box.width(), metrics.horizontalAdvance(whole));
    }
}

// What the user types into a pane may be prose: a sentence ends at its stop,
// not at the end of the paragraph.
void TestAccessibility::paneSentencesEndAtTheirStop()
{
    const QString content = QStringLiteral("Součet je 5. Součin 6!\nDruhý řádek");
    form->Memo3->setText(content);
    QAccessibleTextInterface *text =
        QAccessible::queryAccessibleInterface(form->Memo3)->textInterface();
    const QList<std::pair<int, Range>> sentences{
        {0, {0, 13}}, {12, {0, 13}}, {13, {13, 22}}, {21, {13, 22}}, {23, {23, 34}}};
    for (const auto &[offset, sentence] : sentences) {
        Range range;
        QCOMPARE(
            text->textAtOffset(offset, QAccessible::SentenceBoundary, &range.first, &range.second),
            content.mid(sentence.first, sentence.second - sentence.first));
        QCOMPARE(range, sentence);
    }
}

void TestAccessibility::paneLinesAreTheLinesShown()
{
    const QStringList lines{"Součet matic", "  16   7   4", "   7   8   6", "   4   6  16"};
    form->Memo3->setText(lines.first());
    for (const QString &line : lines.mid(1))
        form->Memo3->addLine(line);
    QAccessibleTextInterface *text =
        QAccessible::queryAccessibleInterface(form->Memo3)->textInterface();

    int offset = 0;
    int previousTop = -1;
    for (const QString &line : lines) {
        int start = 0;
        int end = 0;
        QCOMPARE(text->textAtOffset(offset + 1, QAccessible::LineBoundary, &start, &end), line);
        QCOMPARE(start, offset);
        QCOMPARE(end, offset + line.size());
        // Flat review finds lines by the height of their characters.
        const QRect first = text->characterRect(offset);
        QVERIFY2(first.top() > previousTop, qPrintable(line));
        QCOMPARE(text->offsetAtPoint(first.center()), offset);
        previousTop = first.top();
        offset += line.size() + 1;
    }
    int start = 0;
    int end = 0;
    QCOMPARE(text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end), lines[1]);
    QCOMPARE(text->textBeforeOffset(offset - 2, QAccessible::LineBoundary, &start, &end), lines[2]);
    QCOMPARE(text->textAfterOffset(offset - 2, QAccessible::LineBoundary, &start, &end), QString());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
