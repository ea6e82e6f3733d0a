#pragma once
// Compact number texts for counters: three significant digits with a thousands suffix
// ("1.23K", "12.3M", "1aa" for 10^15 ... "cz" for 10^246).
#include <array>
#include <string>

namespace BK {

class DoubleHelper {
public:
    static std::string ToString(double num);
    static std::string ToString(float num) { return ToString(static_cast<double>(num)); }
    static std::string ToString(int num) { return ToString(static_cast<double>(num)); }
    // `d` rounded to `digits` significant digits (ties to even), without sign; 0 stays 0.
    static double Round(double d, int digits);
    // Compact text of a non-negative number.
    static std::string Minify(double num);
    // Parses a decimal number (surrounding spaces, sign, "," group separators and an exponent
    // allowed); throws std::invalid_argument for anything else.
    static double ToDouble(const std::string& str);

    // Index k stands for 10^(3(k+1)): "K", "M", "B", "T", "aa".."az", "ba".."bz", "ca".."cz".
    static const std::array<std::string, 82>& suffixes();
};

}  // namespace BK
