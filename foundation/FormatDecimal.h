#pragma once
// The number model under BK::Format: a value as significant decimal digits and a point position, made
// from integers and floating values with correct rounding, rounded half away from zero, and laid out
// as fixed, scientific or general text. Used by the standard number formats and the custom patterns.
#include <string>

namespace BK::detail {

// A number as significant digits and a decimal point position: value = 0.digits x 10^scale.
struct Decimal {
    std::string digits;  // no leading zeros; empty for zero
    int scale = 0;
    bool negative = false;
};

// Drops leading and trailing zeros (the scale follows); all zeros leave zero.
void TrimDigits(Decimal& d);
Decimal FromUnsigned(unsigned long long v, bool negative);
// The shortest digits that read back as the same value.
Decimal Shortest(float v);
Decimal Shortest(double v);
// Correctly rounded to `significant` digits.
Decimal Significant(double v, int significant);
// Correctly rounded to `decimals` places after the point.
Decimal FixedPlaces(double v, int decimals);
// Rounds half away from zero so that `decimals` places remain.
void RoundHalfUp(Decimal& d, int decimals);
bool IsZero(const Decimal& d);
// The digit at position i of the digit string, '0' outside it.
char DigitAt(const Decimal& d, int i);
// Puts a ',' between groups of three digits of an integer part.
void Group(std::string& intPart);
// "-1234.50" layout with exactly `decimals` places.
std::string FixedText(const Decimal& d, int decimals, bool grouping);
// "d.dddE+xxx" with `decimals` mantissa places and at least `minExpDigits` exponent digits.
std::string ScientificText(const Decimal& d, int decimals, char expChar, int minExpDigits);
// The general layout: all significant digits, scientific once the point leaves the digit window.
std::string GeneralText(const Decimal& d, int maxDigits, char expChar);

}  // namespace BK::detail
