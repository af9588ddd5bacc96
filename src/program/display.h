// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening the application on the user's display. Where Qt finds no display
// (none set, or the one set cannot be reached) it prints a multi-line report
// about platform plugins and aborts, leaving a crash dump; here the user gets
// one line that says what is missing, and the program ends with a failure
// status. Any other failure to start (an unknown platform plugin, say) is
// reported in Qt's own words, also with a failure status and no abort. What
// happens once the window is open is not this unit's business.
#pragma once

#include <QApplication>

#include <memory>

std::unique_ptr<QApplication> OpenApplication(int &argc, char **argv);

// The two halves of OpenApplication around the application's constructor:
// from HoldMessages on, messages are held (and a fatal one ends the program
// as above); PassOnHeldMessages passes them on in order and gives the
// previous message handler back, and every message after it goes straight
// to that handler, also one from a thread that had taken the holding
// handler just before.
void HoldMessages();
void PassOnHeldMessages();
