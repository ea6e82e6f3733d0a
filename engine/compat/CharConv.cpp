/*
 * Builds floating-point to_chars and from_chars on snprintf, strtof and strtod. ToChars sends a
 * precision of 0 or more to Printf and a negative one to Shortest, which looks for the fewest
 * digits that read back and lays them out as fixed or scientific text; both end in Copy, which
 * alone writes to the caller's range. FromChars goes through Parse, which finds where the number
 * ends and hands just that text to the C library. The std-style overloads at the end only pack
 * their arguments.
 */
#include "engine/compat/CharConv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::compat::fallback {

namespace {

// Writes the whole text or nothing; like std, it adds no terminating null.
to_chars_result Copy(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

// "inf", "-nan" ... as std spells them; empty for finite values.
std::string NonFinite(double v) {
    // A NaN is never less than 0, so its sign has to come from signbit.
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    return {};
}

// The shortest "%.*e" text that reads back as the same value: its digits and decimal exponent.
template <typename T>
void ShortestDigits(T v, std::string* digits, int* exponent, bool* negative) {
    char buf[64];
    // Precision counts the digits after the point, so this tries 1 to 17 significant digits, and
    // 17 bring back any double. 1.5 fails as "2e+00" and stops at "1.5e+00".
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(v));
        // A float is compared as a float: 0.1f is content with "1e-01", though as a double it
        // would need many more digits.
        const bool same = sizeof(T) == sizeof(float) ? std::strtof(buf, nullptr) == static_cast<float>(v)
                                                     : std::strtod(buf, nullptr) == static_cast<double>(v);
        if (same) break;
    }
    // For -125 buf holds "-1.25e+02", which splits into the sign, the digits "125" and the
    // exponent 2.
    const char* p = buf;
    *negative = *p == '-';
    if (*negative) ++p;
    digits->clear();
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') *digits += *p;
    *exponent = std::atoi(p + 1);
    // One digit is always left, since Scientific reads digits[0].
    while (digits->size() > 1 && digits->back() == '0')
        digits->pop_back();
}

std::string Scientific(bool negative, const std::string& digits, int exponent) {
    std::string s = negative ? "-" : "";
    s += digits[0];
    if (digits.size() > 1) s += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return s + e;
}

// The exponent places the point: "125" becomes "0.0125" at -2, "12.5" at 1 and "125" at 2.
std::string Fixed(double v, bool negative, const std::string& digits, int exponent) {
    std::string s = negative ? "-" : "";
    const int n = static_cast<int>(digits.size());
    if (exponent < 0) return s + "0." + std::string(-exponent - 1, '0') + digits;
    if (exponent + 1 > n) {
        // An integer past its shortest digits: std writes its exact value, as %.0f does.
        char buf[400];
        // The largest double has 309 integer digits, so the buffer has room; the sign comes from v
        // here, not from s.
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    if (exponent + 1 == n) return s + digits;
    return s + digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
}

// 1000 stays "1000" because "1e+03" is longer, while 100000 becomes "1e+05".
template <typename T>
to_chars_result Shortest(char* first, char* last, T v, int format) {
    if (std::string special = NonFinite(v); !special.empty()) return Copy(first, last, special);
    std::string digits;
    int exponent = 0;
    bool negative = false;
    ShortestDigits(v, &digits, &exponent, &negative);
    if (digits == "0") exponent = 0;
    const std::string fixed = Fixed(static_cast<double>(v), negative, digits, exponent);
    const std::string scientific = Scientific(negative, digits, exponent);
    if (format == static_cast<int>(chars_format::fixed)) return Copy(first, last, fixed);
    if (format == static_cast<int>(chars_format::scientific)) return Copy(first, last, scientific);
    // Plain and general: the shorter form, fixed on a tie.
    return Copy(first, last, scientific.size() < fixed.size() ? scientific : fixed);
}

to_chars_result Printf(char* first, char* last, double v, chars_format format, int precision) {
    if (std::string special = NonFinite(v); !special.empty()) return Copy(first, last, special);
    const char* spec = format == chars_format::fixed        ? "%.*f"
                       : format == chars_format::scientific ? "%.*e"
                                                            : "%.*g";
    // The first call only measures. The second also writes a null, which the extra byte holds
    // until the resize drops it.
    const int n = std::snprintf(nullptr, 0, spec, precision, v);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), spec, precision, v);
    text.resize(static_cast<size_t>(n));
    return Copy(first, last, text);
}

// std's grammar: an optional minus (no plus, no spaces), then inf, nan or decimal digits with an
// optional point and exponent; anything after is left unread.
template <typename T>
from_chars_result Parse(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    // Setting bit 0x20 turns ASCII capitals into small letters, so word must be given in lower
    // case.
    auto ieq = [&](const char* word) {
        const size_t n = std::strlen(word);
        if (static_cast<size_t>(last - p) < n) return false;
        for (size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != word[i]) return false;
        return true;
    };
    const char* end = p;
    // The longer word goes first, or "infinity" would match as "inf" and leave five letters
    // unread.
    if (ieq("infinity"))
        end = p + 8;
    else if (ieq("inf"))
        end = p + 3;
    else if (ieq("nan"))
        end = p + 3;
    else {
        const char* digitsStart = end;
        while (end < last && *end >= '0' && *end <= '9')
            ++end;
        bool any = end > digitsStart;
        if (end < last && *end == '.') {
            const char* q = end + 1;
            while (q < last && *q >= '0' && *q <= '9')
                ++q;
            any = any || q > end + 1;
            end = q;
        }
        // One digit on either side of the point is enough: "5." and ".5" pass, while "." and "-"
        // fail with value untouched.
        if (!any) return {first, std::errc::invalid_argument};
        if (end < last && (*end == 'e' || *end == 'E')) {
            const char* q = end + 1;
            if (q < last && (*q == '+' || *q == '-')) ++q;
            const char* expDigits = q;
            while (q < last && *q >= '0' && *q <= '9')
                ++q;
            // An exponent counts only if it has digits: "2e+" reads as 2 and leaves "e+" unread.
            if (q > expDigits) end = q;
        }
    }
    // strtof and strtod need a terminating null, and the copy shows them only what the scan
    // accepted.
    const std::string text(first, end);
    char* stop = nullptr;
    // The C library sets errno but does not clear it, so an older ERANGE would look like this
    // call's.
    errno = 0;
    const T parsed = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &stop))
                                                : static_cast<T>(std::strtod(text.c_str(), &stop));
    if (errno == ERANGE) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc{}};
}

}  // namespace

to_chars_result ToChars(char* first, char* last, double value, bool isFloat, int format, int precision) {
    if (isFloat) value = static_cast<float>(value);
    if (precision >= 0) return Printf(first, last, value, static_cast<chars_format>(format), precision);
    return isFloat ? Shortest(first, last, static_cast<float>(value), format)
                   : Shortest(first, last, value, format);
}
from_chars_result FromChars(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}
from_chars_result FromChars(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}

}  // namespace engine::compat::fallback

#ifdef HUEWAVE_COMPAT_FLOAT_CHARCONV
namespace engine::compat {

// Format 0 is neither fixed nor scientific, so Shortest picks the shorter form; precision -1 keeps
// the call out of Printf.
to_chars_result to_chars(char* first, char* last, double value) {
    return fallback::ToChars(first, last, value, false, 0, -1);
}
to_chars_result to_chars(char* first, char* last, float value) {
    return fallback::ToChars(first, last, value, true, 0, -1);
}
to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return fallback::ToChars(first, last, value, false, static_cast<int>(format), -1);
}
to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return fallback::ToChars(first, last, value, true, static_cast<int>(format), -1);
}
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return fallback::ToChars(first, last, value, false, static_cast<int>(format), precision);
}
to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return fallback::ToChars(first, last, value, true, static_cast<int>(format), precision);
}
from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
    return fallback::FromChars(first, last, value);
}
from_chars_result from_chars(const char* first, const char* last, float& value, chars_format) {
    return fallback::FromChars(first, last, value);
}

}  // namespace engine::compat
#endif
