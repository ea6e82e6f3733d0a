// The C-library forms of floating-point to_chars/from_chars (the browser build's) give std's results.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/compat/CharConv.h"

namespace {

using engine::compat::chars_format;
namespace fallback = engine::compat::fallback;

// Chosen for the edges of formatting: both zeros, the sizes around which the shortest form changes
// between fixed and scientific, the smallest subnormal and the largest double. 9007199254740993 is
// 2^53 + 1, which no double holds, so the literal is already rounded to its neighbour.
const double kValues[] = {0.0,
                          -0.0,
                          1.0,
                          0.1,
                          -0.1,
                          50.0,
                          1e20,
                          1e21,
                          1e-4,
                          1e-5,
                          123.45,
                          1.0 / 3,
                          2.5e-10,
                          1e300,
                          5e-324,
                          -7.25,
                          100.0,
                          0.3,
                          65536,
                          1e16,
                          1e15,
                          9007199254740993.0,
                          std::numeric_limits<double>::max(),
                          4.35,
                          0.000123};

// The reference result. A precision of 0 or more picks the precision overload, otherwise format 0
// picks the plain shortest form. The cast to float matters for the digits: as a float 0.1 prints
// as "0.1", whereas the same value widened to double would need many more. The format number is
// cast straight to std's enum, so the engine's enumerators must have the same values.
std::string Std(double v, bool isFloat, int format, int precision) {
    // Large enough for the longest fixed forms: the largest double has 309 digits before the
    // point, and 5e-324 needs 324 after it.
    char buf[512];
    std::to_chars_result r;
    if (precision >= 0)
        r = isFloat
                ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v),
                                static_cast<std::chars_format>(format), precision)
                : std::to_chars(buf, buf + sizeof buf, v, static_cast<std::chars_format>(format), precision);
    else if (format == 0)
        r = isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v))
                    : std::to_chars(buf, buf + sizeof buf, v);
    else
        r = isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v),
                                    static_cast<std::chars_format>(format))
                    : std::to_chars(buf, buf + sizeof buf, v, static_cast<std::chars_format>(format));
    // to_chars writes no terminating zero, so the returned pointer is the only mark of where the
    // text ends.
    return std::string(buf, r.ptr);
}

// Takes the same arguments as Std, so a test can hand one set to both. The fallback gets the value
// as a double with a flag for float, where std chooses by overload.
std::string Ours(double v, bool isFloat, int format, int precision) {
    char buf[512];
    auto r = fallback::ToChars(buf, buf + sizeof buf, v, isFloat, format, precision);
    EXPECT_EQ(r.ec, std::errc{});
    return std::string(buf, r.ptr);
}

TEST(CompatCharConv, FormatsAsStdDoes) {
    struct Form {
        int format, precision;
    };
    // Format 0 with precision -1 is the plain call with neither given. The other rows name a
    // format, with -1 again meaning the shortest digits that read back to the same value.
    const Form forms[] = {{0, -1},
                          {static_cast<int>(chars_format::scientific), -1},
                          {static_cast<int>(chars_format::fixed), -1},
                          {static_cast<int>(chars_format::scientific), 3},
                          {static_cast<int>(chars_format::fixed), 2},
                          {static_cast<int>(chars_format::fixed), 0}};
    for (double v : kValues)
        for (bool isFloat : {false, true}) {
            // Converting a double beyond float's range is undefined, so 1e300 and the largest
            // double are tried as doubles only. 5e-324 stays in: it becomes 0 as a float.
            if (isFloat && std::fabs(v) > std::numeric_limits<float>::max()) continue;
            for (const Form& f : forms)
                EXPECT_EQ(Ours(v, isFloat, f.format, f.precision), Std(v, isFloat, f.format, f.precision))
                    << v << (isFloat ? "f" : "") << " format " << f.format << " precision " << f.precision;
        }
}

TEST(CompatCharConv, NonFiniteAndTooSmallBuffers) {
    char buf[4];
    EXPECT_EQ(Ours(std::numeric_limits<double>::infinity(), false, 0, -1), "inf");
    EXPECT_EQ(Ours(-std::numeric_limits<double>::infinity(), false, 0, -1), "-inf");
    // "123.456" takes 7 characters and the buffer holds 4.
    EXPECT_EQ(fallback::ToChars(buf, buf + sizeof buf, 123.456, false, 0, -1).ec, std::errc::value_too_large);
}

TEST(CompatCharConv, ParsesWhatStdAcceptsAndStopsWhereStdStops) {
    // std takes no leading plus sign or space, so "+1" and " 1" fail at offset 0. An incomplete
    // exponent is left unread: "1e+" gives 1 and stops after one character, and "0x10" gives 0 and
    // stops at the x.
    const char* inputs[] = {"1.5", "-2e3", "0.1",  ".5",    "5.",    "1e",   "1e+",      "+1", " 1",
                            "abc", "inf",  "-nan", "1e400", "12abc", "0x10", "3.25e-2x", "-",  "."};
    for (const char* in : inputs) {
        const std::string s = in;
        // No input parses to -99, so a parser that reports success without storing a value shows
        // up in the comparison below.
        double a = -99, b = -99;
        const auto ra = std::from_chars(s.data(), s.data() + s.size(), a);
        const auto rb = fallback::FromChars(s.data(), s.data() + s.size(), b);
        EXPECT_EQ(rb.ec, ra.ec) << in;
        // Offsets are checked for failed inputs too, since a caller goes on reading from that
        // pointer.
        EXPECT_EQ(rb.ptr - s.data(), ra.ptr - s.data()) << in;
        // NaN is unequal to itself, so for "-nan" only the error code and the stopping point are
        // compared.
        if (ra.ec == std::errc{} && !std::isnan(a)) {
            EXPECT_EQ(b, a) << in;
        }
    }
}

}  // namespace
