/*
 * Chooses the text form of a number from its format spec. ParseStandard separates
 * letter-and-digits specs from custom patterns, which go to CustomText. For the standard letters,
 * the value becomes a Decimal that is rounded where needed and then passed to a layout function.
 * Integers start from exact digits and round in decimal, while floating values are converted
 * afresh with the digit count that the format needs.
 */
#include "foundation/FormatNumber.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/FormatDecimal.h"
#include "foundation/FormatPattern.h"

namespace BK::detail {

namespace {

// A precision of -1 means none was given, and each format then applies its own default. The letter
// keeps its case, which decides the case of hex digits and of the exponent mark.
struct StdSpec {
    char letter = 0;
    int precision = -1;
};

// "X", "D2", "f3": a letter and up to 9 digits; anything else is a custom pattern.
bool ParseStandard(std::string_view spec, StdSpec& out) {
    // At most nine digits follow the letter, so the precision cannot overflow an int.
    if (spec.empty() || spec.size() > 10) return false;
    char c = spec[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    // Set before the digits are checked, so `out` is meaningful only when the result is true.
    out.letter = c;
    if (spec.size() == 1) return true;
    int p = 0;
    for (size_t i = 1; i < spec.size(); ++i) {
        if (spec[i] < '0' || spec[i] > '9') return false;
        p = p * 10 + (spec[i] - '0');
    }
    out.precision = p;
    return true;
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

template <class F>
std::string FloatingText(F value, std::string_view spec, int roundTripWindow, int customDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    StdSpec s;
    const bool standard = ParseStandard(spec, s);
    // Cutting to customDigits first drops binary noise: 0.1 + 0.2 holds 0.30000000000000004 but
    // reaches the pattern as 0.3.
    if (!spec.empty() && !standard) return CustomText(Significant(value, customDigits), spec);
    const char letter = standard ? Upper(s.letter) : 'R';
    const double v = static_cast<double>(value);
    switch (letter) {
        case 'F':
        case 'N': {
            int decimals = s.precision < 0 ? 2 : s.precision;
            return FixedText(FixedPlaces(v, decimals), decimals, letter == 'N');
        }
        case 'P': {
            int decimals = s.precision < 0 ? 2 : s.precision;
            // Two more places are rounded before the point moves by two: 0.12345 with P1 becomes
            // 0.123, then "12.3 %".
            Decimal d = FixedPlaces(v, decimals + 2);
            // Zero must keep scale 0, or FixedText would write two integer digits, "00".
            if (!IsZero(d)) d.scale += 2;
            return FixedText(d, decimals, true) + " %";
        }
        case 'E': {
            int decimals = s.precision < 0 ? 6 : s.precision;
            return ScientificText(Significant(v, decimals + 1), decimals, s.letter == 'e' ? 'e' : 'E', 3);
        }
        case 'G':
            if (s.precision > 0)
                return GeneralText(Significant(v, s.precision), s.precision, s.letter == 'g' ? 'e' : 'E');
            [[fallthrough]];
        default: {
            // Shortest round-trip digits; the window keeps short values like 60 out of scientific form.
            Decimal d = Shortest(value);
            // 60 has the single digit "6" but scale 2, so a window as narrow as its digits would
            // print "6E+01".
            int window = std::max(static_cast<int>(d.digits.size()), roundTripWindow);
            return GeneralText(d, window, 'E');
        }
    }
}

}  // namespace

std::string IntegerText(unsigned long long magnitude, bool negative, unsigned long long raw, int byteSize,
                        std::string_view spec) {
    StdSpec s;
    Decimal d = FromUnsigned(magnitude, negative);
    if (spec.empty()) return FixedText(d, 0, false);
    if (!ParseStandard(spec, s)) return CustomText(d, spec);
    switch (Upper(s.letter)) {
        case 'D': {
            // The zeros are added to the magnitude and the sign goes in front afterwards, so -5
            // with D3 gives "-005".
            std::string digits = std::to_string(magnitude);
            if (s.precision > static_cast<int>(digits.size()))
                digits.insert(0, s.precision - digits.size(), '0');
            return (negative ? "-" : "") + digits;
        }
        case 'X': {
            unsigned long long v = raw;
            // Keeps only the bits of the original type, so a two-byte -1 prints FFFF. Eight bytes
            // skip the mask because a shift by 64 is undefined.
            if (byteSize < 8) v &= (1ULL << (byteSize * 8)) - 1;
            const char* hex = s.letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            std::string digits;
            // Runs at least once so that zero prints "0".
            do {
                digits.insert(digits.begin(), hex[v & 15]);
                v >>= 4;
            } while (v);
            if (s.precision > static_cast<int>(digits.size()))
                digits.insert(0, s.precision - digits.size(), '0');
            return digits;
        }
        case 'N':
            return FixedText(d, s.precision < 0 ? 2 : s.precision, true);
        case 'F':
            return FixedText(d, s.precision < 0 ? 2 : s.precision, false);
        case 'E': {
            int decimals = s.precision < 0 ? 6 : s.precision;
            // The scale cancels out inside RoundHalfUp, which leaves decimals + 1 digits: 12345
            // with E2 keeps "123" and prints "1.23E+004".
            RoundHalfUp(d, decimals - d.scale + 1);
            return ScientificText(d, decimals, s.letter == 'e' ? 'e' : 'E', 3);
        }
        case 'G': {
            if (s.precision <= 0) return FixedText(d, 0, false);
            // Keeps `precision` digits in the same way; 12345 with G3 has scale 5, beyond the
            // window of 3, and prints "1.23E+04".
            RoundHalfUp(d, s.precision - d.scale);
            return GeneralText(d, s.precision, s.letter == 'g' ? 'e' : 'E');
        }
        case 'P': {
            if (!IsZero(d)) d.scale += 2;
            return FixedText(d, s.precision < 0 ? 2 : s.precision, true) + " %";
        }
        default:
            return FixedText(d, 0, false);
    }
}

std::string DoubleText(double value, std::string_view spec) {
    return FloatingText(value, spec, 15, 15);
}

// The window of 7 prints 1000000 in full and ten million as "1E+07".
std::string FloatText(float value, std::string_view spec) {
    return FloatingText(value, spec, 7, 7);
}

}  // namespace BK::detail
