// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The program-wide workspace: the matrix size, the three matrices, the chart
// statistics and the one random generator, plus the text forms of numbers and
// matrix rows that the window's commands print. It owns no widgets and needs
// no display; the window's handlers are the only ones that change it.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

inline constexpr int MaxMatrixSize = 5;

// A square matrix numbered from 1, as the commands and their texts count rows
// and columns. Only the top-left MatrixSize x MatrixSize block is in use; the
// other cells keep whatever was written while the size was larger.
// Kept as designed: docs/behaviour.md, "Old cells come back after a size change".
class TMatrix
{
public:
    std::int32_t &operator()(int row, int column);
    std::int32_t operator()(int row, int column) const;

    friend bool operator==(const TMatrix &, const TMatrix &) = default;

private:
    static int indexOf(int row, int column);
    std::array<std::int32_t, MaxMatrixSize * MaxMatrixSize> cells{};
};

// The size the window starts with, which its size selector shows first.
inline constexpr std::int32_t StartMatrixSize = 4;

// The workspace's variables together, at the values the program starts with:
// size 0 until the window sets its own, the matrices and statistics all
// zeros, the seed 0.
struct TWorkspace {
    std::int32_t MatrixSize = 0;
    TMatrix WorkMatrix;
    TMatrix SavedMatrix;
    TMatrix ResultMatrix;
    std::int32_t ResultMin = 0;
    std::int32_t ResultMax = 0;
    std::int32_t ResultSum = 0;
    double ResultAverage = 0.0;
    std::uint32_t RandomSeed = 0;
};

extern TWorkspace Workspace;

// Each variable by the name the handlers use for it.
extern std::int32_t &MatrixSize;
extern TMatrix &WorkMatrix;
extern TMatrix &SavedMatrix;
extern TMatrix &ResultMatrix;
extern std::int32_t &ResultMin;
extern std::int32_t &ResultMax;
extern std::int32_t &ResultSum;
extern double &ResultAverage;
extern std::uint32_t &RandomSeed;

// Everything above back to the values the program starts with. The program
// itself never needs it; tests that build one window after another start
// each from here.
void ResetWorkspace();

// Seeds the generator so that two runs give different matrices: from the low
// 32 bits of a high-resolution clock on a desktop (seed_clock.cpp), from the
// browser's random source in a page (seed_web.cpp). Called once, before the
// window exists.
void SeedRandom();

// A value in 0..range-1 for a positive range. The fill and the credits ticker
// share this one generator, so each draws from where the other left off.
// Kept as designed: docs/behaviour.md, "The fill and the ticker share one generator".
std::int32_t RandomBelow(std::int32_t range);

// "-12", "0", "320": sign and digits only, no grouping or padding.
QString DecimalText(std::int32_t value);

// "Matice 4x4": the caption that names the matrix size.
QString SizeCaption(std::int32_t size);

// Row 3, 0, 8 becomes "3   0   8   ": every value followed by three blanks.
QString SpacedRow(const TMatrix &matrix, int row, int size);

// Row 6, 12, 0 becomes "   6  12   0": every value right-aligned in four
// characters; wider values are joined without padding.
QString AlignedRow(const TMatrix &matrix, int row, int size);

// The general text of an average: the shortest form with at most 15
// significant digits, no trailing zeros, and the decimal separator given only
// where there are decimals. With "," 1.56 becomes "1,56" and 13.0 becomes
// "13"; the digits stay 0-9 whatever the separator. Averages lie between 0 and
// 320, where this form has no exponent.
QString GeneralText(double value, const QString &decimalSeparator);
