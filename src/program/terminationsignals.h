// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Ending the program from outside as a user ends it from inside.
#pragma once

class QCoreApplication;

// A desktop session's logout sends SIGTERM and Ctrl+C in a terminal SIGINT.
// Either ends the event loop as closing the window does, so the window and the
// application are destroyed in order and the exit status is 0. A second
// signal of the same kind ends the program at once, as it would without this
// handling, so that a shutdown that hangs can still be ended with a second
// Ctrl+C. A signal the parent had ignored (SIGINT for a job started in the
// background) stays ignored.
// A departure: docs/behaviour.md, "SIGTERM and SIGINT end it as a close does".
//
// On Windows a program with a window gets no such signals: the session asks
// it to end through window messages, which Qt handles itself. There this does
// nothing.
void QuitOnTerminationSignals(QCoreApplication &application);
