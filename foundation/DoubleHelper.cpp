#include "foundation/DoubleHelper.h"

#include <cmath>
#include <stdexcept>
#include "engine/compat/CharConv.h"

#include "foundation/Format.h"

namespace BK {

const std::array<std::string, 82>& DoubleHelper::suffixes() {
    static const std::array<std::string, 82> table = [] {
        std::array<std::string, 82> t;
        t[0] = "K";
        t[1] = "M";
        t[2] = "B";
        t[3] = "T";
        const std::string letters = "abcdefghijklmnopqrstuvwxyz";
        size_t k = 4;
        for (char first : std::string("abc"))
            for (char second : letters)
                t[k++] = std::string{first, second};
        return t;
    }();
    return table;
}

std::string DoubleHelper::ToString(double num) {
    if (num == 0) return "0";
    if (!std::isfinite(num)) return Format("{0}", num);
    const double r = Round(num, 3);
    const std::string t = Minify(r);
    return num > 0 ? t : "-" + t;
}

double DoubleHelper::Round(double d, int digits) {
    d = std::fabs(d);
    if (d == 0 || !std::isfinite(d)) return d;
    // p is the power of ten above d. For 999999 it is 1000000; 999.999 then rounds to 1000, the
    // result is 1000000, and Minify prints "1M" rather than "1000K".
    const double p = std::pow(10.0, std::floor(std::log10(d)) + 1);
    const double scale = std::pow(10.0, digits);
    return p * (std::nearbyint(d / p * scale) / scale);
}

std::string DoubleHelper::Minify(double num) {
    for (int n = 246; n >= 3; n -= 3) {
        const double factor = std::pow(10.0, n);
        // n = 3 gives index 0, "K"; 15 gives 4, "aa"; 246 gives 81, "cz", the last entry.
        if (num >= factor) return Format("{0:0.##}", num / factor) + suffixes()[n / 3 - 1];
    }
    return Format("{0}", num);
}

double DoubleHelper::ToDouble(const std::string& str) {
    std::string s;
    size_t begin = str.find_first_not_of(" \t\r\n");
    size_t end = str.find_last_not_of(" \t\r\n");
    if (begin != std::string::npos) {
        for (size_t i = begin; i <= end; ++i)
            if (str[i] != ',') s += str[i];
    }
    const char* first = s.data();
    if (!s.empty() && s[0] == '+') ++first;
    double value = 0;
    auto r = engine::compat::from_chars(first, s.data() + s.size(), value);
    // The whole text must be consumed: "1,234.5" gives 1234.5, while "12K", blank text and
    // out-of-range values throw.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size())
        throw std::invalid_argument("ToDouble: not a number: \"" + str + "\"");
    return value;
}

}  // namespace BK
