/*
 * Lays out a number by a pattern of placeholders and literal text. CustomText splits the pattern
 * into sections, picks one by the sign or zero state of the value, and has ParsePattern reduce it
 * to counts, flags and the literal text around the number. Only then is the value scaled for
 * percent, rounded and written out. SplitSections and ParsePattern both honour quotes and
 * backslashes, and must agree on them for a quoted ';' to stay literal.
 */
#include "foundation/FormatPattern.h"

#include <vector>

namespace BK::detail {

namespace {

struct Pattern {
    std::string prefix, suffix;
    int minInt = 0;       // '0' placeholders from the first '0' to the point
    int minDecimals = 0;  // up to the last '0' after the point
    int maxDecimals = 0;  // every placeholder after the point
    bool grouping = false;
    bool percent = false;
    bool hasDigits = false;
};

// The result has at least one section, even for an empty spec, so the caller may read the first
// unchecked. The views point into `spec`, which must outlive them.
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
            // Skips the escaped character, so that "\;" does not end the section.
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
    // Literal text goes to the prefix until the first placeholder or point, and to the suffix from
    // then on.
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
                    // The last '0' sets the minimum, so "0.0##" allows three decimals and requires
                    // one.
                    if (c == '0') p.minDecimals = afterPointCount;
                } else {
                    // A comma groups only with integer placeholders on both sides of it, as in
                    // "#,##0".
                    if (pendingComma) p.grouping = true;
                    pendingComma = false;
                    if (c == '0') seenZeroBeforePoint = true;
                    // Any '#' after the first '0' counts as well, so "0#" prints 5 as "05".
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
                if (!afterPoint && lastWasIntPlaceholder) pendingComma = true;
                break;
            case '%':
                p.percent = true;
                literal(c);
                break;
            case '\\':
                if (i + 1 < spec.size()) literal(spec[++i]);
                break;
            case '\'':
            case '"': {
                size_t end = spec.find(c, i + 1);
                // An unclosed quote takes the rest of the section as literal text.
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

}  // namespace

std::string CustomText(Decimal d, std::string_view spec) {
    auto sections = SplitSections(spec);
    std::string_view section = sections[0];
    bool showSign = true;
    // A negative section supplies its own marking in place of the minus, so -5 with "0;(0)" prints
    // "(5)". If that section is empty, the first one is used and the minus stays.
    if (d.negative && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        showSign = false;
    } else if (IsZero(d) && sections.size() >= 3 && !sections[2].empty()) {
        section = sections[2];
    }
    Pattern p = ParsePattern(section);
    // Must come before rounding: 0.256 with "0%" becomes 25.6 and then "26%", whereas rounding
    // first would leave 0.
    if (p.percent && !IsZero(d)) d.scale += 2;
    RoundHalfUp(d, p.maxDecimals);

    std::string intPart;
    for (int i = 0; i < d.scale; ++i)
        intPart += DigitAt(d, i);
    // Padding comes before grouping so that the added zeros are grouped too: 12 with "0,000"
    // prints "0,012". Without a '0' before the point, the integer part of 0.5 stays empty and
    // "#.##" prints ".5".
    if (static_cast<int>(intPart.size()) < p.minInt) intPart.insert(0, p.minInt - intPart.size(), '0');
    if (p.grouping) Group(intPart);
    std::string frac;
    for (int i = 0; i < p.maxDecimals; ++i)
        frac += DigitAt(d, d.scale + i);
    // Drops only the zeros that '#' placeholders produced: 1.5 with "0.0##" goes from "500" to
    // "5".
    while (static_cast<int>(frac.size()) > p.minDecimals && frac.back() == '0')
        frac.pop_back();

    std::string out;
    // Tested after rounding, so -0.001 with "0.00" prints "0.00" without a minus.
    if (showSign && d.negative && !IsZero(d)) out += '-';
    out += p.prefix;
    // A section without placeholders prints its literal text alone, so 0 with "0;(0);zero" gives
    // "zero".
    if (p.hasDigits) {
        out += intPart;
        if (!frac.empty()) out += '.' + frac;
    }
    out += p.suffix;
    return out;
}

}  // namespace BK::detail
