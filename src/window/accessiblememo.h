// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The text panes as assistive technology reads them. Screen readers ask about
// offsets up to the end of the text and one past it (flat review asks for the
// extents of every character up to the end of each pane); Qt's own interface
// for QPlainTextEdit then reads past the end and prints a warning for each
// such request. This interface keeps every offset it is given within the
// text, counts characters as the user sees them (an emoji or a letter with a
// combining accent is one character, never split), and reports the font that
// is shown.
#pragma once

class QAccessibleInterface;
class QPlainTextEdit;

QAccessibleInterface *NewAccessibleMemo(QPlainTextEdit *memo);
