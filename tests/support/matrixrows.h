// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Matrices written as rows in a test's table, and the filler that shows which
// cells a command left alone.
#pragma once

#include "workspace.h"

#include <QList>

using Rows = QList<QList<int>>;

// Cells outside the block a command works on hold this, to show they are
// left alone.
inline constexpr int Outside = 77;

// The rows in the top-left block, `outside` in every other cell.
inline TMatrix matrixOf(const Rows &rows, int outside = Outside)
{
    TMatrix matrix;
    for (int i = 1; i <= MaxMatrixSize; ++i)
        for (int j = 1; j <= MaxMatrixSize; ++j)
            matrix(i, j) = i <= rows.size() && j <= rows.size() ? rows[i - 1][j - 1] : outside;
    return matrix;
}
