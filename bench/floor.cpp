// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor program: the bare window and its ticker, nothing else.
// `--whole-window` repaints the whole window at each tick instead.
#include "floorwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const bool whole = application.arguments().contains(QStringLiteral("--whole-window"));
    FloorWindow window(whole ? FloorWindow::Repaint::WholeWindow : FloorWindow::Repaint::Character);
    window.show();
    return application.exec();
}
