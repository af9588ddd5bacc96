// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "terminationsignals.h"

void QuitOnTerminationSignals(QCoreApplication &) {}
