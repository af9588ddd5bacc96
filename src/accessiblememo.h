// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The text panes as assistive technology reads them. Qt 6.4's own interface
// for QPlainTextEdit prints "QTextCursor::setPosition: Position 'N' out of
// range" on stderr, N being the text's length + 1, when it is asked about the
// end of the text: characterRect() at the length reads the character after
// it, and so do text() and addSelection() with an end one past the length.
// Orca's flat review asks for the extents of character ranges up to the end
// of every pane, so each review printed such lines. The panes' own code never
// sets a cursor position; this interface keeps every offset it is given
// within the text, and otherwise answers as Qt's does.
#pragma once

class QAccessibleInterface;
class QPlainTextEdit;

QAccessibleInterface *NewAccessibleMemo(QPlainTextEdit *memo);
