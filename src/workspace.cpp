#include "workspace.h"

#include <array>
#include <cassert>
#include <charconv>
#include <chrono>
#include <cmath>
#include <string>
#include <string_view>

std::int32_t MatrixSize = 0;
TMatrix WorkMatrix;
TMatrix SavedMatrix;
TMatrix ResultMatrix;
std::int32_t ResultMin = 0;
std::int32_t ResultMax = 0;
std::int32_t ResultSum = 0;
double ResultAverage = 0.0;
std::uint32_t RandomSeed = 0;

int TMatrix::indexOf(int row, int column)
{
    assert(row >= 1 && row <= MaxMatrixSize && column >= 1 && column <= MaxMatrixSize);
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

void SeedRandom()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    RandomSeed = static_cast<std::uint32_t>(ticks);
}

std::int32_t RandomBelow(std::int32_t range)
{
    assert(range > 0);
    // Unsigned arithmetic wraps modulo 2^32 by definition, which is the
    // generator's own modulus.
    RandomSeed = RandomSeed * 134775813u + 1u;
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

double AverageInHundredths(std::int32_t sum, std::int32_t size)
{
    const long double percent = static_cast<long double>(sum) / size / size * 100;
    // nearbyint rounds in the current mode, which is to nearest with halves to
    // even unless someone changes it; std::round would take halves away from 0.
    return static_cast<double>(std::nearbyint(percent) / 100);
}

namespace
{

// 15 significant digits and the power of ten of the first: 1.56 gives
// {"156", 0}, 0.04 gives {"4", -2}. Trailing zeros are dropped.
struct SignificantDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

SignificantDigits significantDigitsOf(double value)
{
    // Scientific form with 14 decimals: "-d.dddddddddddddde+xx".
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific, 14);
    const std::string_view text(buffer.data(), written.ptr);
    SignificantDigits result;
    result.negative = text.front() == '-';
    const std::string_view mantissa = text.substr(result.negative ? 1 : 0);
    const std::size_t exponentAt = mantissa.find('e');
    // Appended rather than concatenated: GCC 12 at -O3 takes the temporary
    // strings' concatenation for an overlapping copy and fails the build.
    result.digits = mantissa.substr(0, 1);
    result.digits.append(mantissa.substr(2, exponentAt - 2));
    std::string_view exponent = mantissa.substr(exponentAt + 1);
    if (exponent.front() == '+')
        exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), result.exponent);
    while (result.digits.size() > 1 && result.digits.back() == '0')
        result.digits.pop_back();
    return result;
}

} // namespace

QString GeneralText(double value, const QString &decimalSeparator)
{
    if (value == 0.0) // also -0.0, which has no sign of its own in the text
        return QStringLiteral("0");
    if (!std::isfinite(value))
        return QString::number(value);
    const SignificantDigits number = significantDigitsOf(value);
    const int wholeDigits = number.exponent + 1;
    std::string whole;
    std::string fraction;
    if (wholeDigits <= 0) {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-wholeDigits), '0') + number.digits;
    } else if (static_cast<std::size_t>(wholeDigits) >= number.digits.size()) {
        whole = number.digits + std::string(wholeDigits - number.digits.size(), '0');
    } else {
        whole = number.digits.substr(0, static_cast<std::size_t>(wholeDigits));
        fraction = number.digits.substr(static_cast<std::size_t>(wholeDigits));
    }
    QString text = QString::fromLatin1(number.negative ? "-" : "") + QString::fromLatin1(whole);
    if (!fraction.empty())
        text += decimalSeparator + QString::fromLatin1(fraction);
    return text;
}
