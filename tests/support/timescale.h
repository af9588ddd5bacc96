// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A wait's limit in a test, grown by the factor the build puts in
// MATICE_TEST_TIME_SCALE (10 where the tests run under emulation), as CTest's
// and the end-to-end tests' limits are.
#pragma once

#include <QtGlobal>

inline int scaledMilliseconds(int milliseconds)
{
    const int scale = qEnvironmentVariableIntValue("MATICE_TEST_TIME_SCALE");
    return milliseconds * (scale > 0 ? scale : 1);
}
