// The text panes as assistive technology reads them. Qt 6.4's own interface
// for QPlainTextEdit warns "QTextCursor::setPosition: Position 'N' out of
// range" on stderr when it is asked for the end of the text: characterRect at
// the text's length reads the character after it, and so do text() and
// addSelection() with an end one past the length. Orca's flat review asks for
// the extents of the last character of every pane (AT-SPI GetRangeExtents up
// to the length, which Qt's bridge turns into characterRect calls), so each
// review printed one warning per pane. The panes' own code never sets a
// cursor position; this interface keeps every offset it is given within the
// text, and otherwise answers as Qt's does.
#pragma once

class QAccessibleInterface;
class QPlainTextEdit;

QAccessibleInterface *NewAccessibleMemo(QPlainTextEdit *memo);
