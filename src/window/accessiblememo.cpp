// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessiblememo.h"

#include <QAccessibleWidget>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <utility>

namespace
{

class AccessibleMemo : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface
{
public:
    explicit AccessibleMemo(QPlainTextEdit *memo)
        : QAccessibleWidget(memo, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.selectableText = true;
        state.readOnly = memo()->isReadOnly();
        state.editable = !state.readOnly;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? memo()->toPlainText() : QAccessibleWidget::text(kind);
    }

    // Text

    int characterCount() const override { return memo()->document()->characterCount() - 1; }

    // A range that would split a character is widened to whole characters,
    // so that no half of a surrogate pair goes out on its own.
    QString text(int start, int end) const override
    {
        QTextCursor cursor = cursorAt(characterAt(start).first);
        const int last = within(end < 0 ? characterCount() : end);
        cursor.setPosition(last > cursor.position() ? characterAt(last - 1).second : last,
                           QTextCursor::KeepAnchor);
        return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
    }

    // Qt's default boundary search in QAccessibleTextInterface never returns
    // for a word at the end of the text, so every boundary is found here with
    // the pane's own cursor moves, as Qt's text widgets do.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                         int *end) const override
    {
        return answer(rangeAt(offset, boundary), start, end);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                             int *end) const override
    {
        const Range current = rangeAt(offset, boundary);
        for (int before = current.first - 1; before >= 0; --before) {
            const Range range = rangeAt(before, boundary);
            if (range.second <= current.first && range.second > range.first)
                return answer(range, start, end);
        }
        return answer({-1, -1}, start, end);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                            int *end) const override
    {
        const Range current = rangeAt(offset, boundary);
        for (int after = current.second; after < characterCount(); ++after) {
            const Range range = rangeAt(after, boundary);
            if (range.first >= current.second && range.second > range.first)
                return answer(range, start, end);
        }
        return answer({-1, -1}, start, end);
    }

    QRect characterRect(int offset) const override
    {
        const Range whole = characterAt(offset);
        QRect rect = memo()->cursorRect(cursorAt(whole.first));
        const QString character = text(whole.first, whole.second);
        if (!character.isEmpty() && character != QLatin1String("\n"))
            rect.setWidth(memo()->fontMetrics().horizontalAdvance(character));
        return {memo()->viewport()->mapToGlobal(rect.topLeft()), rect.size()};
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = memo()->viewport()->mapFromGlobal(point);
        if (!memo()->viewport()->rect().contains(local))
            return -1;
        return memo()->cursorForPosition(local).position();
    }

    QString attributes(int offset, int *start, int *end) const override
    {
        // Plain text: one font for the whole of each block. The font is the
        // face shown, which may not be the one asked for, and its size is in
        // pixels, so the sizes come from what the font database matched.
        const QTextBlock block = cursorAt(offset).block();
        *start = block.position();
        *end = block.position() + block.length() - 1;
        const QFontInfo font(memo()->font());
        return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;")
            .arg(font.family())
            .arg(font.pointSizeF())
            .arg(font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"))
            .arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
    }

    void scrollToSubstring(int start, int) override
    {
        if (!memo()->viewport()->rect().contains(memo()->cursorRect(cursorAt(start))))
            memo()->verticalScrollBar()->setValue(cursorAt(start).block().firstLineNumber());
    }

    // Cursor and selection

    int cursorPosition() const override { return memo()->textCursor().position(); }
    void setCursorPosition(int position) override { memo()->setTextCursor(cursorAt(position)); }

    int selectionCount() const override { return memo()->textCursor().hasSelection() ? 1 : 0; }

    void selection(int index, int *start, int *end) const override
    {
        const QTextCursor cursor = memo()->textCursor();
        const bool exists = index == 0 && cursor.hasSelection();
        *start = exists ? cursor.selectionStart() : 0;
        *end = exists ? cursor.selectionEnd() : 0;
    }

    void addSelection(int start, int end) override { setSelection(0, start, end); }

    void setSelection(int index, int start, int end) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = cursorAt(start);
        cursor.setPosition(within(end), QTextCursor::KeepAnchor);
        memo()->setTextCursor(cursor);
    }

    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = memo()->textCursor();
        cursor.clearSelection();
        memo()->setTextCursor(cursor);
    }

    // Editing, as the user may type into the panes

    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }

    void replaceText(int start, int end, const QString &text) override
    {
        if (memo()->isReadOnly())
            return;
        QTextCursor cursor = cursorAt(start);
        cursor.setPosition(within(end), QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }

private:
    QPlainTextEdit *memo() const { return static_cast<QPlainTextEdit *>(widget()); }

    int within(int offset) const { return qBound(0, offset, characterCount()); }

    QTextCursor cursorAt(int offset) const
    {
        QTextCursor cursor(memo()->document());
        cursor.setPosition(within(offset));
        return cursor;
    }

    using Range = std::pair<int, int>;

    QString answer(Range range, int *start, int *end) const
    {
        *start = range.first;
        *end = range.second;
        return range.first < 0 ? QString() : text(range.first, range.second);
    }

    // The whole character that the code unit at `offset` belongs to, as the
    // cursor moves over it; at the end of the text, the empty range there.
    Range characterAt(int offset) const
    {
        QTextCursor cursor = cursorAt(offset);
        if (cursor.atEnd())
            return {cursor.position(), cursor.position()};
        cursor.movePosition(QTextCursor::NextCharacter);
        const int end = cursor.position();
        cursor.movePosition(QTextCursor::PreviousCharacter);
        return {cursor.position(), end};
    }

    // The unit around the offset, found as Qt's own text widgets find it:
    // whole characters, words, sentences within a paragraph, and lines as
    // laid out in the pane, wrapped lines one by one, without the line break
    // that may end them.
    Range rangeAt(int offset, QAccessible::TextBoundaryType boundary) const
    {
        if (boundary == QAccessible::CharBoundary)
            return characterAt(offset);
        return QAccessible::qAccessibleTextBoundaryHelper(cursorAt(offset), boundary);
    }
};

} // namespace

QAccessibleInterface *NewAccessibleMemo(QPlainTextEdit *memo)
{
    return new AccessibleMemo(memo);
}
