// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "workspace.h"

#include <cassert>

// The references below are bound once to members of this object, so each name and its member are
// the same storage.
TWorkspace Workspace;
std::int32_t &MatrixSize = Workspace.MatrixSize;
TMatrix &WorkMatrix = Workspace.WorkMatrix;
TMatrix &SavedMatrix = Workspace.SavedMatrix;
TMatrix &ResultMatrix = Workspace.ResultMatrix;
std::int32_t &ResultMin = Workspace.ResultMin;
std::int32_t &ResultMax = Workspace.ResultMax;
std::int32_t &ResultSum = Workspace.ResultSum;
double &ResultAverage = Workspace.ResultAverage;
std::uint32_t &RandomSeed = Workspace.RandomSeed;

int TMatrix::indexOf(int row, int column)
{
    // Checks each coordinate rather than the final index, since (1, 6) would give 5, a valid index
    // that belongs to cell (2, 1).
    assert(row >= 1 && row <= MaxMatrixSize && column >= 1 && column <= MaxMatrixSize);
    // The stride is the maximum size, not the current one, so a cell keeps its place when the size
    // changes: (2, 3) is at index 7 for every size.
    return (row - 1) * MaxMatrixSize + (column - 1);
}

std::int32_t &TMatrix::operator()(int row, int column)
{
    return cells[static_cast<std::size_t>(indexOf(row, column))];
}

std::int32_t TMatrix::operator()(int row, int column) const
{
    return cells[static_cast<std::size_t>(indexOf(row, column))];
}

void ResetWorkspace()
{
    // Assigns into the existing object, so the references stay valid and see the starting values.
    Workspace = TWorkspace{};
}

std::int32_t RandomBelow(std::int32_t range)
{
    assert(range > 0);
    // Unsigned arithmetic wraps modulo 2^32 by definition, which is the
    // generator's own modulus.
    RandomSeed = RandomSeed * 134775813u + 1u;
    // Scales the seed from 0..2^32-1 down to the range by keeping the upper half of a 64-bit
    // product: seed 2^31 with range 10 gives 5. In 32 bits the product would wrap.
    const std::uint64_t scaled = std::uint64_t{static_cast<std::uint32_t>(range)} * RandomSeed;
    return static_cast<std::int32_t>(scaled >> 32);
}

QString DecimalText(std::int32_t value)
{
    return QString::number(value);
}

QString SizeCaption(std::int32_t size)
{
    return QStringLiteral("Matice ") + DecimalText(size) + QStringLiteral("x") + DecimalText(size);
}

QString SpacedRow(const TMatrix &matrix, int row, int size)
{
    QString text;
    for (int column = 1; column <= size; ++column)
        text += DecimalText(matrix(row, column)) + QStringLiteral("   ");
    return text;
}

QString AlignedRow(const TMatrix &matrix, int row, int size)
{
    QString text;
    for (int column = 1; column <= size; ++column)
        text += DecimalText(matrix(row, column)).rightJustified(4, u' ');
    return text;
}

// Fifteen digits hide binary rounding residue, so 0.1 + 0.2 reads as 0.3.
QString GeneralText(double value, const QString &decimalSeparator)
{
    // Qt writes numbers as the C locale does, with digits 0-9 and a point;
    // the user's locale changes only the separator.
    return QString::number(value, 'g', 15).replace(u'.', decimalSeparator);
}
