#pragma once
// Checks of command-line values with messages a tester can act on: whole counts refuse signs,
// fractions and overflow; seconds refuse nan and infinity (which compare as "in range"); an output
// file's folder must exist before the run, not only when the file is written at its end.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

namespace app {

// A whole number from `min` to INT_MAX, for options such as --frames.
inline CLI::Validator WholeCount(const std::string& what, long long min = 0) {
    return CLI::Validator(
        [what, min](std::string& text) -> std::string {
            const std::string expected = "must be a whole number of " + what + " from " +
                                         std::to_string(min) + " to " + std::to_string(INT_MAX) + ", not '" +
                                         text + "'";
            if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return expected;
            errno = 0;
            const long long v = std::strtoll(text.c_str(), nullptr, 10);
            if (errno == ERANGE || v < min || v > INT_MAX) return expected;
            return {};
        },
        what + " (" + std::to_string(min) + "+)");
}

// A finite number of seconds from `lo` to `hi`, for options such as --fixed-dt.
inline CLI::Validator Seconds(double lo, double hi) {
    return CLI::Validator(
        [lo, hi](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) {
                return "must be a number of seconds from " + CLI::detail::to_string(lo) + " to " +
                       CLI::detail::to_string(hi) + ", not '" + text + "'";
            }
            return {};
        },
        "seconds");
}

// A file to write whose folder exists (no folder is made for it).
inline CLI::Validator FileInExistingFolder() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::filesystem::path parent = std::filesystem::path(text).parent_path();
            std::error_code ec;
            if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
                return "the folder " + parent.string() + " does not exist";
            if (std::filesystem::is_directory(text, ec)) return text + " is a folder, not a file";
            return {};
        },
        "FILE");
}

// A frame size "WxH", each side 1..8192 pixels.
inline bool ParseSize(const std::string& text, int* w, int* h) {
    static const std::regex kSize(R"((\d{1,5})x(\d{1,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, kSize)) return false;
    *w = std::stoi(m[1]);
    *h = std::stoi(m[2]);
    return *w > 0 && *h > 0 && *w <= 8192 && *h <= 8192;
}

inline CLI::Validator FrameSize() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int w = 0, h = 0;
            if (!ParseSize(text, &w, &h)) return "must be WxH with each side 1..8192, not '" + text + "'";
            return {};
        },
        "WxH");
}

}  // namespace app
