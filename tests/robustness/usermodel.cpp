// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "usermodel.h"

#include <QStringList>

namespace
{

// Works out the text and state the window should show, from the integers in ExpectedWindow. The
// listing helpers turn a matrix block into pane text. operate() reads the work matrix that fill()
// draws and leaves a product in result, which chart() later summarises. fill() and tick() advance
// one shared seed, so the order of calls decides every later number.
QString number(std::int64_t value)
{
    return QString::number(value);
}

QString spacedRow(const ModelMatrix &matrix, int row, int size)
{
    QStringList pieces;
    for (int column = 1; column <= size; ++column)
        pieces << number(matrix.cell[row][column]) + QStringLiteral("   ");
    return pieces.join(QString());
}

// Pads each number on the left to four characters, so 25 becomes two blanks and "25"; a longer
// number is written whole.
QString alignedRow(const ModelMatrix &matrix, int row, int size)
{
    QString text;
    for (int column = 1; column <= size; ++column) {
        const QString digits = number(matrix.cell[row][column]);
        text += QString(qMax(0, 4 - int(digits.size())), u' ') + digits;
    }
    return text;
}

QString listing(const QString &heading, const ModelMatrix &matrix, int size,
                QString (*row)(const ModelMatrix &, int, int))
{
    QStringList lines{heading};
    for (int i = 1; i <= size; ++i)
        lines << row(matrix, i, size);
    return lines.join(u'\n');
}

} // namespace

// Works on its own copy of the field, so the caller's stays as it was. Expects selectionStart not
// to exceed selectionEnd.
QString TypedText(TextField field, const QList<TypedKey> &keys, bool multiline)
{
    QString &text = field.text;
    int start = field.selectionStart;
    int end = field.selectionEnd;
    for (const TypedKey &key : keys) {
        const bool selected = start != end;
        switch (key.kind) {
        case TypedKey::Kind::Character:
        case TypedKey::Kind::Return: {
            // The key is ignored entirely here: even a selection stays in place for the next key.
            if (key.kind == TypedKey::Kind::Return && !multiline)
                break;
            const QString inserted =
                key.kind == TypedKey::Kind::Return ? QStringLiteral("\n") : key.text;
            text.replace(start, end - start, inserted);
            start = end = start + int(inserted.size());
            break;
        }
        case TypedKey::Kind::Backspace:
            if (selected) {
                text.remove(start, end - start);
            } else if (start > 0) {
                text.remove(start - 1, 1);
                --start;
            }
            // Collapses the selection to the cursor. At the start of the text with nothing
            // selected, Backspace changes nothing.
            end = start;
            break;
        }
    }
    return text;
}

// Needs a size above zero and a sum that isn't negative. For 14 and size 4, 1400 / 16 gives 87
// remainder 8, an exact half; 87 is odd, so the result is 88. For 10 it is 62 remainder 8, and the
// even 62 stays.
std::int64_t AverageHundredthsOf(std::int64_t sum, std::int64_t size)
{
    const std::int64_t cells = size * size;
    const std::int64_t quotient = sum * 100 / cells;
    const std::int64_t twiceRemainder = 2 * (sum * 100 % cells);
    if (twiceRemainder > cells || (twiceRemainder == cells && quotient % 2 != 0))
        return quotient + 1;
    return quotient;
}

QString HundredthsText(std::int64_t hundredths, const QString &separator)
{
    // Two digits keep the zero in 1205, giving "05"; 40 is trimmed to "4", and 1300 to nothing,
    // which drops the separator too.
    QString fraction = QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    const QString whole = number(hundredths / 100);
    return fraction.isEmpty() ? whole : whole + separator + fraction;
}

std::int32_t ExpectedWindow::randomBelow(std::int32_t range)
{
    // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on. The upper half of the
    // 64-bit product then scales the seed to 0..range-1.
    seed = seed * 134775813u + 1u;
    return std::int32_t((std::uint64_t(std::uint32_t(range)) * seed) >> 32);
}

void ExpectedWindow::fill()
{
    panes[1] = panes[2] = panes[3] = QString();
    picture = Picture::Cleared;
    panes[0] = QStringLiteral("Byla vygenerována matice %1 x %1").arg(size);
    // Draws row by row, size * size numbers in all; cells outside the block keep their old values.
    for (int i = 1; i <= size; ++i)
        for (int j = 1; j <= size; ++j)
            work.cell[i][j] = randomBelow(9);
    statisticsShown = false;
}

void ExpectedWindow::show()
{
    panes[0] = listing(QStringLiteral("Byla vygenerována matice: "), work, size, spacedRow);
    statisticsShown = false;
}

void ExpectedWindow::operate()
{
    const int n = size;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            saved.cell[i][j] = work.cell[i][j];
    // Work is left transposed, so a second operate() without a fill() starts from the transpose
    // and turns it back.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            work.cell[i][j] = saved.cell[j][i];
    ModelMatrix total = result;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            total.cell[i][j] = saved.cell[i][j] + saved.cell[j][i];
            // Row i of M times row j of M: M x M-transposed.
            std::int32_t dot = 0;
            for (int k = 1; k <= n; ++k)
                dot += saved.cell[i][k] * saved.cell[j][k];
            result.cell[i][j] = dot;
        }
    panes[1] = listing(QStringLiteral("Transponovaná matice"), work, n, spacedRow);
    panes[2] = listing(QStringLiteral("Součet matic"), total, n, alignedRow);
    panes[3] = listing(QStringLiteral("Součin matic"), result, n, alignedRow);
    statisticsShown = false;
}

void ExpectedWindow::chart()
{
    picture = Picture::Chart;
    chartSize = size;
    // A copy, because a later operate() overwrites result while the picture still shows the old
    // values.
    charted = result;
    min = 100000;
    max = 0;
    sum = 0;
    for (int i = 1; i <= size; ++i)
        for (int j = 1; j <= size; ++j) {
            min = qMin(min, result.cell[i][j]);
            max = qMax(max, result.cell[i][j]);
            sum += result.cell[i][j];
        }
    averageHundredths = AverageHundredthsOf(sum, size);
    statistics = {QStringLiteral("Min = ") + number(min), QStringLiteral("Max = ") + number(max),
                  QStringLiteral("Suma = ") + number(sum),
                  QStringLiteral("Pruměr = ") +
                      HundredthsText(averageHundredths, decimalSeparator)};
    statisticsShown = true;
}

void ExpectedWindow::slideTo(int position)
{
    // Leaves text typed into the edit box alone when the position is unchanged.
    if (position == size)
        return;
    size = position;
    edit = number(size);
    sizeCaption = QStringLiteral("Matice %1x%1").arg(size);
}

void ExpectedWindow::tick()
{
    // Positions run 1..32. The 33rd tick from zero wraps to 1 and takes the first random number
    // for the colour.
    if (++creditsPos > 32) {
        creditsPos = 1;
        ++creditsPasses;
        creditsRed = randomBelow(256);
    }
}
