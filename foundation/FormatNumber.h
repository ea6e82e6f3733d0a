#pragma once
// The standard number formats of BK::Format for integers and floating values: D, X/x, N, F, E, G, P with
// an optional precision, the round-trip default, and anything else as a custom pattern.
#include <string>
#include <string_view>

namespace BK::detail {

// An integer given as its magnitude and sign, with its raw bits and byte size for X (two's complement).
std::string IntegerText(unsigned long long magnitude, bool negative, unsigned long long raw, int byteSize,
                        std::string_view spec);
// Floating values; the default is the shortest round-trip text ("50", "0.1", "1E+15").
std::string DoubleText(double value, std::string_view spec);
std::string FloatText(float value, std::string_view spec);

}  // namespace BK::detail
