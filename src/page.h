// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The web page around the program when it runs in a browser. Qt has no
// accessibility bridge there, so what a screen reader would hear on the
// desktop is written into the page's live region instead. Elsewhere these
// do nothing.
#pragma once

#include <QtGlobal>

class QString;
class QWidget;

#ifdef Q_OS_WASM
// Puts `sentence`, just said in `window`, into the page's live region, with
// the descriptions the window's components carry (the chart's values).
void ShowInPage(const QWidget &window, const QString &sentence);
#else
inline void ShowInPage(const QWidget &, const QString &) {}
#endif
