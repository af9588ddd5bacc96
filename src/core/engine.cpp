// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine.h"

#include <cmath>
#include <utility>

void CopyAndTranspose(TMatrix &work, TMatrix &saved, int size)
{
    for (int i = 1; i <= size; ++i)
        for (int j = 1; j <= size; ++j) {
            saved(i, j) = work(i, j);
            // Testing i != j instead would swap each pair twice and leave the matrix untransposed.
            if (i > j)
                std::swap(work(i, j), work(j, i));
        }
}

// Each cell is read before the same position is written, so the sum may go into one of the
// operands.
void AddMatrices(const TMatrix &left, const TMatrix &right, TMatrix &sum, int size)
{
    for (int i = 1; i <= size; ++i)
        for (int j = 1; j <= size; ++j)
            sum(i, j) = left(i, j) + right(i, j);
}

void MultiplyMatrices(const TMatrix &left, const TMatrix &right, TMatrix &product, int size)
{
    for (int i = 1; i <= size; ++i)
        for (int j = 1; j <= size; ++j) {
            // The running total lives in the product itself, so the product must be a different
            // matrix from both operands, or this zero would wipe a value still to be read.
            product(i, j) = 0;
            for (int k = 1; k <= size; ++k)
                product(i, j) = product(i, j) + right(k, j) * left(i, k);
        }
}

TChartStatistics ChartStatistics(const TMatrix &matrix, int size)
{
    TChartStatistics statistics;
    for (int row = 1; row <= size; ++row)
        for (int column = 1; column <= size; ++column) {
            const std::int32_t value = matrix(row, column);
            if (value > statistics.Max)
                statistics.Max = value;
            if (value < statistics.Min)
                statistics.Min = value;
            statistics.Sum = statistics.Sum + value;
        }
    return statistics;
}

double RoundedAverage(std::int32_t sum, std::int32_t size)
{
    // The cast comes first so that neither division truncates: sum 25 and size 4 give 1.5625, then
    // 156.25, which rounds to 156 and returns 1.56. The size must not be 0.
    const long double percent = static_cast<long double>(sum) / size / size * 100;
    // nearbyint rounds in the current mode, which is to nearest with halves to
    // even unless someone changes it; std::round would take halves away from 0.
    return static_cast<double>(std::nearbyint(percent) / 100);
}
