/*
 * Turns integers and floating values into a digit string with a point position, rounds that string
 * and lays it out as text. Floating values go through to_chars, whose output FromScientific or
 * FromFixed parses back, so the library picks the digits. Integers come in through std::to_string.
 * Each of these paths ends in TrimDigits, which gives zero a single form, empty digits with scale
 * 0, that IsZero and the layouts rely on. The layouts cut or pad but do not round, so a caller
 * settles the digit count first.
 */
#include "foundation/FormatDecimal.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/compat/CharConv.h"

namespace BK::detail {

namespace {

// Parses to_chars output in scientific form ("-1.2345e+07").
Decimal FromScientific(std::string_view s) {
    Decimal d;
    size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        d.negative = true;
        ++i;
    }
    int exponent = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9')
            d.digits += c;
        else if (c == 'e' || c == 'E') {
            // from_chars takes a leading '-' but not a '+', so a plus sign is stepped over.
            engine::compat::from_chars(s.data() + i + 1 + (s[i + 1] == '+' ? 1 : 0), s.data() + s.size(),
                                       exponent);
            break;
        }
    }
    // One digit stands before the point in scientific form, while the model puts the point before
    // the first digit: "1.2345e+07" becomes digits "12345" with scale 8.
    d.scale = exponent + 1;
    TrimDigits(d);
    return d;
}

// Parses to_chars output in fixed form ("-123.450").
Decimal FromFixed(std::string_view s) {
    Decimal d;
    size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        d.negative = true;
        ++i;
    }
    int intDigits = 0;
    bool afterPoint = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c == '.')
            afterPoint = true;
        else {
            // Whatever is not the sign or the point counts as a digit, so the input must be a
            // finite number; FloatingText returns early for NaN and infinity.
            d.digits += c;
            if (!afterPoint) ++intDigits;
        }
    }
    d.scale = intDigits;
    TrimDigits(d);
    return d;
}

// Stays templated so that a float is printed with the shortest digits for a float; widened to
// double first, 0.1f would give 0.10000000149011612.
template <class F>
Decimal ShortestOf(F v) {
    char buf[64];
    auto r = engine::compat::to_chars(buf, buf + sizeof buf, v, engine::compat::chars_format::scientific);
    return FromScientific(std::string_view(buf, r.ptr - buf));
}

void AppendExponent(std::string& out, int exponent, char expChar, int minDigits) {
    out += expChar;
    out += exponent < 0 ? '-' : '+';
    std::string e = std::to_string(std::abs(exponent));
    if (static_cast<int>(e.size()) < minDigits) out.append(minDigits - e.size(), '0');
    out += e;
}

}  // namespace

void TrimDigits(Decimal& d) {
    size_t first = d.digits.find_first_not_of('0');
    // The sign is left as it is, so a negative zero stays negative.
    if (first == std::string::npos) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    d.digits.erase(0, first);
    // Each leading zero dropped moves the point one place, while trailing zeros leave it alone:
    // "00120" with scale 3 becomes "12" with scale 1, still 1.2.
    d.scale -= static_cast<int>(first);
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

Decimal FromUnsigned(unsigned long long v, bool negative) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(v);
    d.scale = static_cast<int>(d.digits.size());
    TrimDigits(d);
    return d;
}

Decimal Shortest(float v) {
    return ShortestOf(v);
}

Decimal Shortest(double v) {
    return ShortestOf(v);
}

// Correctly rounded to `significant` digits.
Decimal Significant(double v, int significant) {
    // The spare room holds the sign, the point and the exponent.
    std::vector<char> buf(static_cast<size_t>(significant) + 32);
    auto r = engine::compat::to_chars(buf.data(), buf.data() + buf.size(), v,
                                      engine::compat::chars_format::scientific,
                                      significant > 0 ? significant - 1 : 0);
    return FromScientific(std::string_view(buf.data(), r.ptr - buf.data()));
}

// Correctly rounded to `decimals` places after the point.
Decimal FixedPlaces(double v, int decimals) {
    // The largest double has 309 digits before the point, so 340 extra characters also cover the
    // sign and the point.
    std::vector<char> buf(static_cast<size_t>(decimals) + 340);
    auto r = engine::compat::to_chars(buf.data(), buf.data() + buf.size(), v,
                                      engine::compat::chars_format::fixed, decimals);
    return FromFixed(std::string_view(buf.data(), r.ptr - buf.data()));
}

// Rounds half away from zero so that `decimals` places remain.
void RoundHalfUp(Decimal& d, int decimals) {
    // Count of leading digits that survive. For 9.996 at 2 places the scale is 1, so 3 of the 4
    // digits stay.
    int keep = d.scale + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The first digit lies at least one place beyond the rounding position, so the value is below
    // half a unit and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // Every kept digit was a 9, or none was kept, so the carry adds a digit in front and
            // the point moves with it: 9.996 at 2 places becomes 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        }
    }
    TrimDigits(d);
}

bool IsZero(const Decimal& d) {
    return d.digits.empty();
}

char DigitAt(const Decimal& d, int i) {
    return (i >= 0 && i < static_cast<int>(d.digits.size())) ? d.digits[i] : '0';
}

void Group(std::string& intPart) {
    std::string out;
    int n = static_cast<int>(intPart.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes where a multiple of three digits remains. The text must hold no sign yet,
        // or "-123" would become "-,123".
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += intPart[i];
    }
    intPart.swap(out);
}

// "-1234.50" layout with exactly `decimals` places.
std::string FixedText(const Decimal& d, int decimals, bool grouping) {
    std::string intPart;
    // DigitAt supplies the zeros that trimming removed: 1200 is stored as "12" with scale 4.
    for (int i = 0; i < d.scale; ++i)
        intPart += DigitAt(d, i);
    if (intPart.empty()) intPart.push_back('0');
    if (grouping) Group(intPart);
    std::string out = d.negative ? "-" : "";
    out += intPart;
    if (decimals > 0) {
        out += '.';
        // With a negative scale the first indexes are negative and read as '0': 0.005 is "5" with
        // scale -2 and gives "005" at 3 places.
        for (int i = 0; i < decimals; ++i)
            out += DigitAt(d, d.scale + i);
    }
    return out;
}

// "d.dddE+xxx" with `decimals` mantissa places.
std::string ScientificText(const Decimal& d, int decimals, char expChar, int minExpDigits) {
    std::string out = d.negative ? "-" : "";
    out += DigitAt(d, 0);
    if (decimals > 0) {
        out += '.';
        for (int i = 1; i <= decimals; ++i)
            out += DigitAt(d, i);
    }
    // Zero has scale 0, which would otherwise print as exponent -1.
    AppendExponent(out, IsZero(d) ? 0 : d.scale - 1, expChar, minExpDigits);
    return out;
}

// The general layout: all significant digits, scientific once the point leaves the digit window.
std::string GeneralText(const Decimal& d, int maxDigits, char expChar) {
    if (IsZero(d)) return d.negative ? "-0" : "0";
    const int n = static_cast<int>(d.digits.size());
    // With a window of 15, 1E+14 has scale 15 and stays fixed, while 1E+15 turns scientific. At
    // the small end 0.0001 has scale -3 and stays fixed, while 0.00001 prints as "1E-05".
    if (d.scale > maxDigits || d.scale < -3) {
        return ScientificText(d, n - 1, expChar, 2);
    }
    return FixedText(d, std::max(0, n - d.scale), false);
}

}  // namespace BK::detail
