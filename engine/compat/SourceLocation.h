#pragma once
// engine::compat::source_location: std::source_location where the library has it, else the same
// four fields from the compiler's builtins. Used by the log calls that record their caller.
#include <cstdint>
#if __has_include(<source_location>)
#include <source_location>
#endif

namespace engine::compat {

#if defined(__cpp_lib_source_location)
using source_location = std::source_location;
#else
class source_location {
public:
    static constexpr source_location current(const char* file = __builtin_FILE(),
                                             const char* function = __builtin_FUNCTION(),
                                             std::uint_least32_t line = __builtin_LINE(),
                                             std::uint_least32_t column = __builtin_COLUMN()) noexcept {
        source_location at;
        at.m_file = file;
        at.m_function = function;
        at.m_line = line;
        at.m_column = column;
        return at;
    }
    constexpr const char* file_name() const noexcept { return m_file; }
    constexpr const char* function_name() const noexcept { return m_function; }
    constexpr std::uint_least32_t line() const noexcept { return m_line; }
    constexpr std::uint_least32_t column() const noexcept { return m_column; }

private:
    const char* m_file = "";
    const char* m_function = "";
    std::uint_least32_t m_line = 0;
    std::uint_least32_t m_column = 0;
};
#endif

}  // namespace engine::compat
