// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The platform's own way of having a screen reader say a sentence, where Qt's
// accessibility layer does not pass the announcement on: on Windows a UI
// Automation notification (systemannouncement_windows.cpp); in a browser the
// page's live region (systemannouncement_web.cpp); on Linux nothing more is
// needed (systemannouncement_posix.cpp), since the screen reader hears the
// notification object (accessibility.cpp).
#pragma once

#include <QString>

class QWidget;

// Has the platform's screen readers say `sentence` as the outcome of an
// action in `window`, superseding any earlier one not yet said.
void SayThroughSystem(QWidget &window, const QString &sentence);
