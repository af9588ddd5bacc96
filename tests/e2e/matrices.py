# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the window should write for a matrix, worked out independently of the
program: the rows of the panes, the transpose, and the average's text."""

from fractions import Fraction


def spaced(row):
    return "".join(f"{value}   " for value in row)


def aligned(row):
    return "".join(f"{value:>4}" for value in row)


def transposed(matrix):
    return [list(column) for column in zip(*matrix)]


def product_with_transpose(matrix):
    """M x M^T, the product the operations compute."""
    return [[sum(a * b for a, b in zip(row, other)) for other in matrix] for row in matrix]


def sum_with_transpose(matrix):
    """M + M^T."""
    return [[a + b for a, b in zip(row, column)] for row, column in zip(matrix, transposed(matrix))]


def average_text(total, n, point):
    """The sum over n * n in hundredths, halves to even, as the general
    number format writes it: no trailing zeros, no point for whole numbers."""
    hundredths = round(Fraction(total * 100, n * n))
    whole, fraction = divmod(hundredths, 100)
    return str(whole) if fraction == 0 else f"{whole}{point}{fraction:02d}".rstrip("0")
