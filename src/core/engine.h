// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The arithmetic of the window's commands on plain matrices: transpose, sum,
// product and the chart's statistics. Each works on the top-left size x size
// block and leaves every other cell as it was.
#pragma once

#include "workspace.h"

#include <cstdint>

// Copies `work` into `saved` and transposes `work` in place, visiting the
// cells row by row: each cell is first copied, then, below the diagonal,
// exchanged with its partner above it. The partner was copied on an earlier
// row, so `saved` receives the matrix whole and each pair is exchanged once.
void CopyAndTranspose(TMatrix &work, TMatrix &saved, int size);

// sum(i, j) := left(i, j) + right(i, j).
void AddMatrices(const TMatrix &left, const TMatrix &right, TMatrix &sum, int size);

// The ordinary product left x right, summed into product(i, j) from zero as
// right(k, j) * left(i, k) for k = 1 .. size.
void MultiplyMatrices(const TMatrix &left, const TMatrix &right, TMatrix &product, int size);

// Kept as designed: docs/behaviour.md, "Min starts at 100000".
struct TChartStatistics {
    std::int32_t Min = 100000;
    std::int32_t Max = 0;
    std::int32_t Sum = 0;
};

// The chart's statistics: the cells visited row by row from the starting
// values above, with strict comparisons, so a maximum stays 0 and a minimum
// 100000 unless a cell passes it.
TChartStatistics ChartStatistics(const TMatrix &matrix, int size);

// The chart's average to two decimals: sum / size / size as a percentage in
// extended precision, rounded to a whole number with halves going to the even
// neighbour (12.5 becomes 12, 37.5 becomes 38), then divided by 100.
// Kept as designed: docs/behaviour.md, "The average rounds halves to even".
double RoundedAverage(std::int32_t sum, std::int32_t size);
