// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology is told, read through Qt's accessibility layer
// with an update handler in place of a screen reader: the sentence after each
// command and slider move, the chart's description, and the panes' text
// interface at and past the end of their text.
#include "Unit1.h"
#include "accessibility.h"
#include "workspace.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QTest>

namespace
{

// The window's notification as assistive technology reads it; its events
// cannot be watched here, as the offscreen platform has no accessibility.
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
    void notificationAddsNothingToTheWindow();
    void chartDescribesItsBarsInDrawingOrder();
    void paneTextInterfaceStaysWithinTheText_data();
    void paneTextInterfaceStaysWithinTheText();
    void paneLinesAreTheLinesShown();

private:
    std::unique_ptr<TForm1> form;
};

void TestAccessibility::init()
{
    WorkMatrix = SavedMatrix = ResultMatrix = TMatrix{};
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TestAccessibility::cleanup()
{
    form.reset();
}

void TestAccessibility::eachCommandAnnouncesWhatTheWindowShows()
{
    QCOMPARE(notificationOf(*form), nullptr);

    form->TrackBar1->setValue(2);
    QCOMPARE(LastAnnouncement(*form), QStringLiteral("Matice 2x2"));

    form->Button1->click();
    QCOMPARE(LastAnnouncement(*form), QStringLiteral("Byla vygenerována matice 2 x 2"));

    setMatrix(WorkMatrix, {{1, 2}, {3, 4}});
    form->Button2->click();
    QCOMPARE(LastAnnouncement(*form), QStringLiteral("Byla vygenerována matice: 1 2, 3 4"));

    form->Button3->click();
    QCOMPARE(LastAnnouncement(*form),
             QStringLiteral("Transponovaná matice: 1 3, 2 4. Součet matic: 2 5, 5 8. "
                            "Součin matic: 5 11, 11 25"));

    form->Button4->click();
    // The statistics exactly as the labels read them; 52 / 4 is whole, so the
    // locale's decimal separator does not show here.
    QCOMPARE(form->Label4->text(), QStringLiteral("Pruměr = 13"));
    QCOMPARE(LastAnnouncement(*form), QStringLiteral("Min = 5; Max = 25; Suma = 52; Pruměr = 13"));
    QCOMPARE(notificationOf(*form)->text(QAccessible::Name), LastAnnouncement(*form));
}

void TestAccessibility::notificationAddsNothingToTheWindow()
{
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.get());
    const int children = window->childCount();
    const auto widgets = form->findChildren<QWidget *>();

    form->Button2->click();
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
// length, and other requests reach one past it; none may print a warning.
void TestAccessibility::paneTextInterfaceStaysWithinTheText()
{
    QFETCH(QStringList, lines);
    form->Memo3->setText(QString());
    for (const QString &line : lines)
        form->Memo3->addLine(line);
    QAccessibleTextInterface *text =
        QAccessible::queryAccessibleInterface(form->Memo3)->textInterface();
    const int length = text->characterCount();
    QCOMPARE(length, lines.join(u'\n').size());

    QTest::failOnWarning(QRegularExpression(".*"));
    for (int offset = 0; offset <= length + 1; ++offset) {
        int start = 0;
        int end = 0;
        QVERIFY(!text->characterRect(offset).isNull());
        QCOMPARE(text->text(offset, offset + 1), lines.join(u'\n').mid(offset, 1));
        text->attributes(offset, &start, &end);
        for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                              QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
            text->textAtOffset(offset, boundary, &start, &end);
            text->textBeforeOffset(offset, boundary, &start, &end);
            text->textAfterOffset(offset, boundary, &start, &end);
        }
        text->addSelection(offset, offset + 1);
        text->removeSelection(0);
        text->setCursorPosition(offset);
        QCOMPARE(text->cursorPosition(), qMin(offset, length));
    }
    QCOMPARE(form->Memo3->lines(), lines);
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
