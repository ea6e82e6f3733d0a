/*
 * Checks BK::Format, which fills items of the form {index,alignment:format} in a text. The tests
 * go from how each type prints by default through standard and custom numeric formats to
 * alignment, escapes and malformed items. Each hands a table of finished texts to ExpectCases, and
 * the types in fmtcase stand for user types with and without a text form of their own.
 */
#include "foundation/Format.h"

#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <stdexcept>

namespace fmtcase {
enum class Named { Alpha, Beta };
// It stands in the enum's own namespace, where argument-dependent lookup finds it. Unnamed has no
// such function and prints as its number.
inline const char* ToString(Named n) {
    return n == Named::Alpha ? "Alpha" : "Beta";
}
enum class Unnamed { Zero, One, Two };
struct Point {
    int x, y;
    // Calls Format itself, so printing a Point also runs one Format call inside another.
    std::string ToString() const { return BK::Format("({0}, {1})", x, y); }
};
}  // namespace fmtcase

namespace {

struct Case {
    const char* name;
    // Filled while the table is built, so all the Format calls of a table have run before its
    // first comparison.
    std::string actual;
    const char* expected;
};

// Uses EXPECT, so one wrong row does not hide the rows after it; the name tells which row failed.
void ExpectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

// Null text and an empty any or optional print as nothing. An any holding a type the formatter
// does not unpack prints the type's name with dots for "::", even though Point has a ToString that
// is used when it is passed directly.
TEST(Format, PrintsValuesAsTheFrameworkTextsExpect) {
    ExpectCases({
        {"true", BK::Format("{0}", true), "True"},
        {"false", BK::Format("{0}", false), "False"},
        {"char", BK::Format("{0}", 'x'), "x"},
        {"int", BK::Format("{0}", -42), "-42"},
        {"int64 min", BK::Format("{0}", std::numeric_limits<long long>::min()), "-9223372036854775808"},
        {"uint64 max", BK::Format("{0}", std::numeric_limits<unsigned long long>::max()),
         "18446744073709551615"},
        {"text", BK::Format("[{0}]: {1}", std::string("09:05:03.042"), "msg"), "[09:05:03.042]: msg"},
        {"null text", BK::Format("a{0}b", static_cast<const char*>(nullptr)), "ab"},
        {"chinese", BK::Format("{0}时", 3), "3时"},
        {"named enum", BK::Format("{0}", fmtcase::Named::Beta), "Beta"},
        {"unnamed enum", BK::Format("{0}", fmtcase::Unnamed::Two), "2"},
        {"member ToString", BK::Format("{0}", fmtcase::Point{1, 2}), "(1, 2)"},
        {"any int", BK::Format("{0}", std::any(3)), "3"},
        {"any bool", BK::Format("{0}", std::any(true)), "True"},
        {"any empty", BK::Format("<{0}>", std::any()), "<>"},
        {"any other", BK::Format("{0}", std::any(fmtcase::Point{1, 2})), "fmtcase.Point"},
        {"optional empty", BK::Format("<{0}>", std::optional<int>()), "<>"},
        {"exception", BK::Format("{0}", std::runtime_error("boom")), "std::runtime_error: boom"},
    });
}

// The shortest digits that read back as the same value are printed, at the value's own precision:
// 0.1f gives 0.1, not the longer expansion it has as a double. A double turns scientific at 1e15
// and is still fixed at 1e14; a float is already scientific at 1e7. On the small side 0.0001 stays
// fixed and 0.00001 does not.
TEST(Format, FloatsPrintInShortestRoundTripForm) {
    ExpectCases({
        {"float whole", BK::Format("{0}", 50.0f), "50"},
        {"float tenth", BK::Format("{0}", 0.1f), "0.1"},
        {"double tenth", BK::Format("{0}", 0.1), "0.1"},
        {"double third", BK::Format("{0}", 1.0 / 3), "0.3333333333333333"},
        {"minus sixty", BK::Format("{0}", -60.0), "-60"},
        {"1e14 fixed", BK::Format("{0}", 1e14), "100000000000000"},
        {"1e15 scientific", BK::Format("{0}", 1e15), "1E+15"},
        {"large", BK::Format("{0}", 1.2345678901234568e20), "1.2345678901234568E+20"},
        {"1e-4 fixed", BK::Format("{0}", 0.0001), "0.0001"},
        {"1e-5 scientific", BK::Format("{0}", 0.00001), "1E-05"},
        {"float 1e7", BK::Format("{0}", 1e7f), "1E+07"},
        {"float max", BK::Format("{0}", std::numeric_limits<float>::max()), "3.4028235E+38"},
        {"zero", BK::Format("{0}", 0.0), "0"},
        {"nan", BK::Format("{0}", std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {"infinity", BK::Format("{0}", -std::numeric_limits<double>::infinity()), "-Infinity"},
    });
}

// D pads the digits and leaves the sign out of the count, so -5 with D3 is -005. x shows the bits
// at the width of the argument's type: an int of -1 gives eight f's, a byte of 255 only two. P
// multiplies by 100, so 0.125 becomes 12.5 %. E writes at least three exponent digits, G at least
// two.
TEST(Format, StandardNumericFormats) {
    ExpectCases({
        {"D2", BK::Format("{0:D2}", 5), "05"},
        {"d2 wider", BK::Format("{0:d2}", 125), "125"},
        {"D3 negative", BK::Format("{0:D3}", -5), "-005"},
        {"x2", BK::Format("{0:x2}", 10), "0a"},
        {"X4", BK::Format("{0:X4}", 255), "00FF"},
        {"x negative int", BK::Format("{0:x}", -1), "ffffffff"},
        {"x2 byte", BK::Format("{0:x2}", static_cast<unsigned char>(255)), "ff"},
        {"F2 double", BK::Format("{0:F2}", 1234.5678), "1234.57"},
        {"F2 int", BK::Format("{0:F2}", 7), "7.00"},
        {"F0", BK::Format("{0:F0}", 2.7), "3"},
        {"N2", BK::Format("{0:N2}", 1234567.891), "1,234,567.89"},
        {"N0 int", BK::Format("{0:N0}", -1234), "-1,234"},
        {"E2", BK::Format("{0:E2}", 1234.5678), "1.23E+003"},
        {"e int", BK::Format("{0:e}", 12345), "1.234500e+004"},
        {"G3", BK::Format("{0:G3}", 1234.5678), "1.23E+03"},
        {"G3 small", BK::Format("{0:G3}", 1.5), "1.5"},
        {"P1", BK::Format("{0:P1}", 0.125), "12.5 %"},
    });
}

// A 0 always prints a digit and a # only one that is needed, so 5.0 is "5" under 0.## but "5.00"
// under 0.00. Halves round away from zero: 0.125 gives 0.13 and -1.25 gives -1.3. The section
// after a semicolon serves negative numbers and replaces their sign, so -3 prints as (3).
TEST(Format, CustomPatterns) {
    ExpectCases({
        {"0.## trims", BK::Format("{0:0.##}", 1.5), "1.5"},
        {"0.## whole", BK::Format("{0:0.##}", 5.0), "5"},
        {"0.## rounds", BK::Format("{0:0.##}", 1.234), "1.23"},
        {"0.## half up", BK::Format("{0:0.##}", 0.125), "0.13"},
        {"0.## float", BK::Format("{0:0.##}", 12.3f), "12.3"},
        {"0.00 pads", BK::Format("{0:0.00}", 5), "5.00"},
        {"#.## no lead", BK::Format("{0:#.##}", 0.5), ".5"},
        {"000", BK::Format("{0:000}", 7), "007"},
        {"grouping", BK::Format("{0:#,##0}", 1234567), "1,234,567"},
        {"percent", BK::Format("{0:0%}", 0.25), "25%"},
        {"literals", BK::Format("{0:'x'0.0' kg'}", 2.25), "x2.3 kg"},
        {"negative section", BK::Format("{0:0;(0)}", -3), "(3)"},
        {"negative", BK::Format("{0:0.#}", -1.25), "-1.3"},
    });
}

// The value is formatted first and padded afterwards: 2.26 becomes "2.3", then three spaces fill
// it to width 6. A negative width pads on the right. Width counts characters, not bytes, so one
// Chinese character in width 3 gets two spaces although it takes three bytes.
TEST(Format, ItemsAlignEscapeAndReorder) {
    ExpectCases({
        {"right", BK::Format("[{0,5}]", 42), "[   42]"},
        {"left", BK::Format("[{0,-5}]", 42), "[42   ]"},
        {"align with format", BK::Format("[{0,6:F1}]", 2.26), "[   2.3]"},
        {"align counts characters", BK::Format("[{0,3}]", "中"), "[  中]"},
        {"escapes", BK::Format("{{{0}}}", 1), "{1}"},
        {"reorder", BK::Format("{1}-{0}-{1}", "a", "b"), "b-a-b"},
        {"spaces in item", BK::Format("{ 0 }", 9), "9"},
        {"no args", BK::Format("plain {{x}}"), "plain {x}"},
    });
}

// A faulty item neither throws nor vanishes; its text is kept as written. With a single argument
// only index 0 exists, so {1} stays in the output.
TEST(Format, MalformedItemsAreCopiedLiterally) {
    ExpectCases({
        {"missing index", BK::Format("a {1} b", 0), "a {1} b"},
        {"unclosed", BK::Format("a {0", 1), "a {0"},
        {"not a number", BK::Format("{x}", 1), "{x}"},
        {"lone close", BK::Format("a } b", 1), "a } b"},
        {"empty item", BK::Format("{}", 1), "{}"},
    });
}

}  // namespace
