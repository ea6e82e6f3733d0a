#pragma once
// engine::compat::to_chars / from_chars: std's where the library has the floating-point forms, else
// the same results (shortest round trip, std's choice between fixed and scientific, exact fixed and
// scientific precision, std's accepted input) built on the C library's correctly rounded printf
// and strtod. Integer forms are std's in both cases.
#include <charconv>
#include <system_error>

namespace engine::compat {

using std::from_chars;
using std::from_chars_result;
using std::to_chars;
using std::to_chars_result;

#if !defined(__cpp_lib_to_chars)
#define HUEWAVE_COMPAT_FLOAT_CHARCONV 1
enum class chars_format { scientific = 1, fixed = 2, hex = 4, general = fixed | scientific };
#else
using std::chars_format;
#endif

// The C-library forms, built everywhere so that tests hold them to std's where both exist.
namespace fallback {
to_chars_result ToChars(char* first, char* last, double value, bool isFloat, int format, int precision);
from_chars_result FromChars(const char* first, const char* last, double& value);
from_chars_result FromChars(const char* first, const char* last, float& value);
}  // namespace fallback

#ifdef HUEWAVE_COMPAT_FLOAT_CHARCONV

to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value, chars_format format);
to_chars_result to_chars(char* first, char* last, float value, chars_format format);
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision);
to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision);
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format = chars_format::general);
from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format format = chars_format::general);
#endif

}  // namespace engine::compat
