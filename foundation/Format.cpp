/*
 * Expands composite format strings such as "{0,6:F1}" into text appended to a caller's string.
 * FormatComposite scans the format and calls the append function stored with each argument; the
 * numeric ones go on to IntegerText or FloatingText. Both turn the value into a Decimal, a digit
 * string with a point position, which is then rounded and laid out as fixed, scientific, general
 * or custom-pattern text. Layout works on digits alone, so integers and floating values share the
 * same code. Malformed items are copied through unchanged instead of raising an error.
 */
#include "foundation/Format.h"

#include <cmath>
#include <cstdlib>
#include <typeinfo>
#include <vector>
#include "engine/compat/CharConv.h"

#include "engine/core/Debug.h"
#include "foundation/TypeName.h"

namespace BK::detail {

namespace {

// A number as significant digits and a decimal point position: value = 0.digits x 10^scale.
struct Decimal {
    // The layout code reads missing digits as '0' through DigitAt, so 1200 is kept as "12" with
    // scale 4, and 0.05 as "5" with scale -1.
    std::string digits;  // no leading zeros; empty for zero
    int scale = 0;
    bool negative = false;
};

// Restores the Decimal form after parsing or rounding. Each leading zero removed lowers the scale
// by one: "005" with scale 1 (from "0.05") becomes "5" with scale -1. Trailing zeros go without
// touching the scale, as they do not move the point. The sign is kept even for zero.
void TrimDigits(Decimal& d) {
    size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    d.digits.erase(0, first);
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
            // from_chars does not accept a leading '+', so it is stepped over; a '-' is left for
            // it to read.
            engine::compat::from_chars(s.data() + i + 1 + (s[i + 1] == '+' ? 1 : 0), s.data() + s.size(),
                                       exponent);
            break;
        }
    }
    // The mantissa has one digit before the point while Decimal has none, hence the extra one:
    // 1.2345e+07 becomes 0.12345 x 10^8.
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
            d.digits += c;
            if (!afterPoint) ++intDigits;
        }
    }
    d.scale = intDigits;
    TrimDigits(d);
    return d;
}

template <class F>
Decimal Shortest(F v) {
    char buf[64];
    auto r = engine::compat::to_chars(buf, buf + sizeof buf, v, engine::compat::chars_format::scientific);
    return FromScientific(std::string_view(buf, r.ptr - buf));
}

// Correctly rounded to `significant` digits.
Decimal Significant(double v, int significant) {
    std::vector<char> buf(static_cast<size_t>(significant) + 32);
    // Scientific precision counts the places after the first digit, so it is one less than the
    // number of significant digits.
    auto r = engine::compat::to_chars(buf.data(), buf.data() + buf.size(), v,
                                      engine::compat::chars_format::scientific,
                                      significant > 0 ? significant - 1 : 0);
    return FromScientific(std::string_view(buf.data(), r.ptr - buf.data()));
}

// Correctly rounded to `decimals` places after the point.
Decimal FixedPlaces(double v, int decimals) {
    // The largest double has 309 digits before the point; 340 leaves room for these, the sign and
    // the point.
    std::vector<char> buf(static_cast<size_t>(decimals) + 340);
    auto r = engine::compat::to_chars(buf.data(), buf.data() + buf.size(), v,
                                      engine::compat::chars_format::fixed, decimals);
    return FromFixed(std::string_view(buf.data(), r.ptr - buf.data()));
}

// Rounds half away from zero so that `decimals` places remain.
void RoundHalfUp(Decimal& d, int decimals) {
    // Number of leading digits that survive. 12.345 has scale 2, so two decimals keep 4 digits; if
    // there are no more digits than that, nothing needs rounding.
    int keep = d.scale + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The first digit lies more than one place below the last kept one, so the value is under half
    // a unit and becomes zero. With keep equal to 0 it may still round up: 0.5 to no decimals
    // gives 1.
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
            // Every kept digit was a 9, so the number grows by one place: 9.99 to one decimal
            // keeps "99", turns into "100" with scale 2, and is trimmed to "1", which is 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        }
    }
    TrimDigits(d);
}

bool IsZero(const Decimal& d) {
    return d.digits.empty();
}

// Positions outside the stored digits read as '0', on both sides. The layout functions rely on
// this for trailing zeros and for the zeros after the point in 0.05.
char DigitAt(const Decimal& d, int i) {
    return (i >= 0 && i < static_cast<int>(d.digits.size())) ? d.digits[i] : '0';
}

void Group(std::string& intPart) {
    std::string out;
    int n = static_cast<int>(intPart.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever the number of digits still to come is a multiple of three:
        // "1234567" gives "1,234,567". The text must hold digits only, without a sign.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += intPart[i];
    }
    intPart.swap(out);
}

// "-1234.50" layout with exactly `decimals` places.
std::string FixedText(const Decimal& d, int decimals, bool grouping) {
    std::string intPart;
    // Does not round; digits beyond `decimals` are simply left out, so callers round first. A
    // scale of 0 or less adds no digits here and the integer part becomes "0".
    for (int i = 0; i < d.scale; ++i)
        intPart += DigitAt(d, i);
    if (intPart.empty()) intPart.push_back('0');
    if (grouping) Group(intPart);
    std::string out = d.negative ? "-" : "";
    out += intPart;
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i)
            out += DigitAt(d, d.scale + i);
    }
    return out;
}

void AppendExponent(std::string& out, int exponent, char expChar, int minDigits) {
    out += expChar;
    out += exponent < 0 ? '-' : '+';
    std::string e = std::to_string(std::abs(exponent));
    if (static_cast<int>(e.size()) < minDigits) out.append(minDigits - e.size(), '0');
    out += e;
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
    // The exponent is one less than the scale, because one digit stands before the point. Zero has
    // no leading digit to measure from, so its exponent is set to 0.
    AppendExponent(out, IsZero(d) ? 0 : d.scale - 1, expChar, minExpDigits);
    return out;
}

// The general layout: all significant digits, scientific once the point leaves the digit window.
std::string GeneralText(const Decimal& d, int maxDigits, char expChar) {
    if (IsZero(d)) return d.negative ? "-0" : "0";
    const int n = static_cast<int>(d.digits.size());
    // A scale of -3 is the last to stay in fixed form: 0.0001 prints as is, while 0.00001 has
    // scale -4 and prints as "1E-05".
    if (d.scale > maxDigits || d.scale < -3) {
        return ScientificText(d, n - 1, expChar, 2);
    }
    return FixedText(d, std::max(0, n - d.scale), false);
}

struct StdSpec {
    char letter = 0;
    int precision = -1;
};

// "X", "D2", "f3": a letter and up to 9 digits; anything else is a custom pattern.
bool ParseStandard(std::string_view spec, StdSpec& out) {
    // At most ten characters means at most nine digits, so the precision cannot overflow an int.
    if (spec.empty() || spec.size() > 10) return false;
    char c = spec[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    // Set before the rest is checked, so `out` means something only when the result is true. A
    // precision of -1 stands for none given, which differs from an explicit 0.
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

// ---- custom patterns: 0 # . , % with literal text around the number ----------------------------

struct Pattern {
    std::string prefix, suffix;
    int minInt = 0;       // '0' placeholders from the first '0' to the point
    int minDecimals = 0;  // up to the last '0' after the point
    int maxDecimals = 0;  // every placeholder after the point
    bool grouping = false;
    bool percent = false;
    bool hasDigits = false;
};

// Splits at each ';' that is neither quoted nor escaped by a backslash. There is always at least
// one section, possibly empty, so CustomText may read the first without a check. The views point
// into `spec` and live no longer than it does.
std::vector<std::string_view> SplitSections(std::string_view spec) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < spec.size(); ++i) {
        char c = spec[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            sections.push_back(spec.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(spec.substr(start));
    return sections;
}

Pattern ParsePattern(std::string_view spec) {
    Pattern p;
    bool afterPoint = false;
    bool seenZeroBeforePoint = false;
    bool lastWasIntPlaceholder = false;
    bool pendingComma = false;
    int afterPointCount = 0;
    // Text before the first digit placeholder or point goes in front of the number, later text
    // behind it.
    auto literal = [&](char c) {
        (p.hasDigits ? p.suffix : p.prefix) += c;
        lastWasIntPlaceholder = false;
    };
    for (size_t i = 0; i < spec.size(); ++i) {
        char c = spec[i];
        switch (c) {
            case '0':
            case '#':
                p.hasDigits = true;
                if (afterPoint) {
                    ++afterPointCount;
                    p.maxDecimals = afterPointCount;
                    if (c == '0') p.minDecimals = afterPointCount;
                } else {
                    if (pendingComma) p.grouping = true;
                    pendingComma = false;
                    if (c == '0') seenZeroBeforePoint = true;
                    // Once a '0' has been seen, a following '#' also counts as a required digit:
                    // "0##" needs three, "##0" just one.
                    if (seenZeroBeforePoint) ++p.minInt;
                    lastWasIntPlaceholder = true;
                }
                break;
            case '.':
                if (!afterPoint) {
                    afterPoint = true;
                    p.hasDigits = true;
                    lastWasIntPlaceholder = false;
                } else {
                    literal(c);
                }
                break;
            case ',':
                // A comma turns grouping on only when an integer placeholder came before it and
                // another follows, as in "#,##0". It is never printed itself.
                if (!afterPoint && lastWasIntPlaceholder) pendingComma = true;
                break;
            case '%':
                p.percent = true;
                literal(c);
                break;
            case '\\':
                // The escaped character is taken as literal text whatever it is; a backslash at
                // the very end is dropped.
                if (i + 1 < spec.size()) literal(spec[++i]);
                break;
            case '\'':
            case '"': {
                size_t end = spec.find(c, i + 1);
                // A quote that is never closed runs to the end of the section.
                if (end == std::string_view::npos) end = spec.size();
                for (size_t k = i + 1; k < end; ++k)
                    literal(spec[k]);
                i = end;
                break;
            }
            default:
                literal(c);
                break;
        }
    }
    return p;
}

// Takes the Decimal by value, since scaling and rounding change it. Sections are chosen by the
// value before rounding: the second for negatives, the third for zero, and the first if the wanted
// one is absent or empty.
std::string CustomText(Decimal d, std::string_view spec) {
    auto sections = SplitSections(spec);
    std::string_view section = sections[0];
    bool showSign = true;
    if (d.negative && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        // The negative section supplies its own marking, so -5 with "0;(0)" gives "(5)".
        showSign = false;
    } else if (IsZero(d) && sections.size() >= 3 && !sections[2].empty()) {
        section = sections[2];
    }
    Pattern p = ParsePattern(section);
    // Multiplies by 100 before rounding, so that rounding applies to the places shown: 0.12345
    // with "0.0%" gives "12.3%". Zero is left alone, because a scale of 2 without digits would
    // print "00".
    if (p.percent && !IsZero(d)) d.scale += 2;
    RoundHalfUp(d, p.maxDecimals);

    std::string intPart;
    for (int i = 0; i < d.scale; ++i)
        intPart += DigitAt(d, i);
    // Padding comes before grouping so that added zeros are grouped too: 7 with "0,000" gives
    // "0,007". Without a '0' placeholder the integer part may be empty, and 0.5 with "#.##" gives
    // ".5".
    if (static_cast<int>(intPart.size()) < p.minInt) intPart.insert(0, p.minInt - intPart.size(), '0');
    if (p.grouping) Group(intPart);
    std::string frac;
    for (int i = 0; i < p.maxDecimals; ++i)
        frac += DigitAt(d, d.scale + i);
    // Optional '#' places lose their trailing zeros; places up to the last '0' placeholder stay.
    while (static_cast<int>(frac.size()) > p.minDecimals && frac.back() == '0')
        frac.pop_back();

    std::string out;
    // Checked after rounding, so -0.001 with "0.00" prints "0.00" without a minus.
    if (showSign && d.negative && !IsZero(d)) out += '-';
    out += p.prefix;
    if (p.hasDigits) {
        out += intPart;
        if (!frac.empty()) out += '.' + frac;
    }
    out += p.suffix;
    return out;
}

// ---- numbers ----------------------------------------------------------------------------------

std::string IntegerText(unsigned long long magnitude, bool negative, unsigned long long raw, int byteSize,
                        std::string_view spec) {
    StdSpec s;
    Decimal d = FromUnsigned(magnitude, negative);
    if (spec.empty()) return FixedText(d, 0, false);
    if (!ParseStandard(spec, s)) return CustomText(d, spec);
    switch (Upper(s.letter)) {
        case 'D': {
            // Precision is a minimum digit count that leaves out the sign: -5 with D3 gives
            // "-005".
            std::string digits = std::to_string(magnitude);
            if (s.precision > static_cast<int>(digits.size()))
                digits.insert(0, s.precision - digits.size(), '0');
            return (negative ? "-" : "") + digits;
        }
        case 'X': {
            unsigned long long v = raw;
            // `raw` is the value widened to 64 bits, so a negative int has its upper half filled
            // with ones. The mask cuts it back to its own size, and -1 in 4 bytes gives
            // "FFFFFFFF". Eight bytes skip the mask, since shifting by 64 is undefined.
            if (byteSize < 8) v &= (1ULL << (byteSize * 8)) - 1;
            const char* hex = s.letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            std::string digits;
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
            // The scale cancels out inside RoundHalfUp, leaving decimals + 1 digits: 12345 with E2
            // keeps "123" and gives "1.23E+004".
            RoundHalfUp(d, decimals - d.scale + 1);
            return ScientificText(d, decimals, s.letter == 'e' ? 'e' : 'E', 3);
        }
        case 'G': {
            if (s.precision <= 0) return FixedText(d, 0, false);
            // Keeps exactly `precision` digits: 12345 with G3 becomes "123" with scale 5, which
            // exceeds 3, so the text is "1.23E+04".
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

template <class F>
std::string FloatingText(F value, std::string_view spec, int roundTripWindow, int customDigits) {
    // These come first because the digit parsers expect numeric to_chars output, not "nan" or
    // "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    StdSpec s;
    const bool standard = ParseStandard(spec, s);
    // Custom patterns start from 15 or 7 significant digits, not from the exact binary value.
    // 1.005 is stored slightly below that, so "0.00" sees 1.005 and gives "1.01", while F2 rounds
    // the stored value and gives "1.00".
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
            // Two extra places are rounded first because moving the point by two then uses them
            // up: 0.25678 becomes 0.2568 and prints as "25.68 %".
            Decimal d = FixedPlaces(v, decimals + 2);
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
            // Values with more digits than the window widen it, so a 16-digit whole number stays
            // in fixed form. A short one such as 1E+15 has scale 16, over the 15 for doubles, and
            // turns scientific.
            int window = std::max(static_cast<int>(d.digits.size()), roundTripWindow);
            return GeneralText(d, window, 'E');
        }
    }
}

// Pads only what was appended from `start` on. A positive alignment puts spaces in front, a
// negative one behind; text already wide enough is never cut.
void Pad(std::string& out, size_t start, int alignment) {
    // Alignment counts characters; a UTF-8 continuation byte is not one.
    size_t chars = 0;
    for (size_t i = start; i < out.size(); ++i)
        if ((static_cast<unsigned char>(out[i]) & 0xC0) != 0x80) ++chars;
    const size_t width = static_cast<size_t>(std::abs(alignment));
    if (chars >= width) return;
    if (alignment > 0)
        out.insert(start, width - chars, ' ');
    else
        out.append(width - chars, ' ');
}

}  // namespace

void AppendText(std::string& out, std::string_view text, std::string_view) {
    out += text;
}

void AppendBool(std::string& out, bool value, std::string_view) {
    out += value ? "True" : "False";
}

void AppendSigned(std::string& out, long long value, int byteSize, std::string_view spec) {
    // Negating in unsigned arithmetic avoids overflow for the smallest long long, whose magnitude
    // does not fit the signed type.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    out += IntegerText(magnitude, value < 0, static_cast<unsigned long long>(value), byteSize, spec);
}

void AppendUnsigned(std::string& out, unsigned long long value, int byteSize, std::string_view spec) {
    out += IntegerText(value, false, value, byteSize, spec);
}

void AppendDouble(std::string& out, double value, std::string_view spec) {
    out += FloatingText(value, spec, 15, 15);
}

void AppendFloat(std::string& out, float value, std::string_view spec) {
    // The value stays a float here, so the default form looks for the shortest digits that
    // identify a float.
    out += FloatingText(value, spec, 7, 7);
}

// Matches the exact stored type without conversions: a short, for example, is not listed and
// prints its type name. An empty value or a null C string adds nothing.
void AppendAny(std::string& out, const std::any& value, std::string_view spec) {
    if (!value.has_value()) return;
    const std::type_info& t = value.type();
    if (t == typeid(bool))
        AppendBool(out, std::any_cast<bool>(value), spec);
    else if (t == typeid(int))
        AppendSigned(out, std::any_cast<int>(value), 4, spec);
    else if (t == typeid(long))
        AppendSigned(out, std::any_cast<long>(value), sizeof(long), spec);
    else if (t == typeid(long long))
        AppendSigned(out, std::any_cast<long long>(value), 8, spec);
    else if (t == typeid(unsigned))
        AppendUnsigned(out, std::any_cast<unsigned>(value), 4, spec);
    else if (t == typeid(unsigned long))
        AppendUnsigned(out, std::any_cast<unsigned long>(value), sizeof(long), spec);
    else if (t == typeid(unsigned long long))
        AppendUnsigned(out, std::any_cast<unsigned long long>(value), 8, spec);
    else if (t == typeid(float))
        AppendFloat(out, std::any_cast<float>(value), spec);
    else if (t == typeid(double))
        AppendDouble(out, std::any_cast<double>(value), spec);
    else if (t == typeid(std::string))
        out += std::any_cast<const std::string&>(value);
    else if (t == typeid(const char*)) {
        const char* s = std::any_cast<const char*>(value);
        if (s) out += s;
    } else if (t == typeid(char))
        out += std::any_cast<char>(value);
    else
        out += FullTypeName(t);  // as an object without its own text prints its type
}

void AppendException(std::string& out, const std::exception& e, std::string_view) {
    out += engine::ExceptionText(e);
}

void FormatComposite(std::string& out, std::string_view fmt, const FormatArg* args, int count) {
    out.reserve(out.size() + fmt.size() + 8 * static_cast<size_t>(count));
    const size_t n = fmt.size();
    size_t i = 0;
    while (i < n) {
        const char c = fmt[i];
        if (c == '}') {
            out += '}';
            // "}}" gives one brace, and a lone '}' is kept as it stands.
            i += (i + 1 < n && fmt[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            size_t next = fmt.find_first_of("{}", i);
            if (next == std::string_view::npos) next = n;
            out.append(fmt.substr(i, next - i));
            i = next;
            continue;
        }
        if (i + 1 < n && fmt[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // An item: {index[,alignment][:format]}
        size_t close = fmt.find('}', i);
        // `j` walks through the item while `i` stays on its '{', so that a malformed item can be
        // copied from its start. The item ends at the first '}', which means a format part cannot
        // contain one.
        size_t j = i + 1;
        auto skipSpaces = [&] {
            while (j < n && fmt[j] == ' ')
                ++j;
        };
        auto readNumber = [&](int& value) {
            size_t start = j;
            value = 0;
            // Seven digits at most keep the value within an int. With an eighth, `j` does not
            // reach the closing brace and the item is treated as malformed.
            while (j < n && fmt[j] >= '0' && fmt[j] <= '9' && j - start < 7)
                value = value * 10 + (fmt[j++] - '0');
            return j > start;
        };
        int index = 0, alignment = 0;
        bool ok = close != std::string_view::npos;
        if (ok) {
            skipSpaces();
            ok = readNumber(index);
            skipSpaces();
        }
        if (ok && j < n && fmt[j] == ',') {
            ++j;
            skipSpaces();
            bool left = j < n && fmt[j] == '-';
            if (left) ++j;
            ok = readNumber(alignment);
            if (left) alignment = -alignment;
            skipSpaces();
        }
        std::string_view spec;
        if (ok && j < n && fmt[j] == ':') {
            spec = fmt.substr(j + 1, close - j - 1);
            j = close;
        }
        // The item must be used up exactly to its brace, and the index must be checked before
        // `args` is read. For example, "{0,}" and "{5}" with two arguments both stay in the output
        // as written.
        ok = ok && j == close && index < count;
        if (!ok) {
            size_t end = close == std::string_view::npos ? n : close + 1;
            out.append(fmt.substr(i, end - i));
            i = end;
            continue;
        }
        const size_t start = out.size();
        args[index].append(out, args[index].value, spec);
        // Padding needs the finished text, as its width is known only after appending: 2.5 with
        // "{0,6:F1}" gives three spaces and "2.5".
        if (alignment != 0) Pad(out, start, alignment);
        i = close + 1;
    }
}

}  // namespace BK::detail
