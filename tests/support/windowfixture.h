// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The set-up of the tests that work a window: the program-wide state as the
// program starts, then a window shown and exposed. Tests build one window
// after another in one process, so each starts from here.
#pragma once

#include "Unit1.h"
#include "chart.h"
#include "ticker.h"
#include "workspace.h"

#include <QTest>

#include <memory>

// Everything program-wide back to its start: the workspace, the credits line,
// and the fonts the chart finds installed.
inline void ResetProgramState()
{
    ResetWorkspace();
    ResetCredits();
    InstalledFontFamilies = SystemFontFamilies;
}

enum class TTicking { Stopped, Running };

// A new window on the start state, resized to `size` when one is given, shown
// and exposed; false if it was not exposed. A stopped ticker leaves the random
// sequence and the window's surface to the test, which ticks by calling the
// handler.
[[nodiscard]] inline bool OpenWindow(std::unique_ptr<TForm1> &form, TTicking ticking,
                                     QSize size = {})
{
    form.reset();
    ResetProgramState();
    form = std::make_unique<TForm1>();
    if (ticking == TTicking::Stopped)
        form->Timer1->stop();
    if (size.isValid())
        form->resize(size);
    form->show();
    return QTest::qWaitForWindowExposed(form.get()) && (!size.isValid() || form->size() == size);
}
