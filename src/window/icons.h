// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's icon, built into the binary in every size it is drawn in.
#pragma once

#include <QIcon>

// 16 to 256 pixels, for the task bar, menus and file managers.
QIcon ApplicationIcon();
// 16 and 32 pixels, for the window's caption bar.
QIcon WindowIcon();
