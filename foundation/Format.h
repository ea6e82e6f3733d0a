#pragma once
// Composite formatting with "{0}", "{1,-8}", "{0:D2}", "{0:x2}", "{0:0.##}" items, printing values the
// way the framework's texts expect them. Every log line and UI text of the game is built through it.
//
// Items: "{index[,alignment][:format]}"; "{{" and "}}" are literal braces. A malformed item or an index
// without an argument is copied to the output literally (formatting never throws).
// Values:
//   bool            "True" / "False"
//   char            the character itself; other integer types print as numbers
//   integers        formats D[n], X/x[n] (two's complement at the type's width), N[n], F[n], E[n],
//                   G[n], P[n], and custom patterns of 0 # . , % with a literal prefix/suffix
//   float, double   shortest round-trip text ("50", "0.1", "1E+15", "1E-05"); the same formats as
//                   integers except D and X; "NaN", "Infinity", "-Infinity"
//   enums           by name when a `ToString(E)` returning text is found by argument-dependent lookup
//                   (declare it next to the enum), else as the underlying number
//   text            std::string, std::string_view, const char* (null prints nothing)
//   std::any        its held bool, integer, float, double or text; empty prints nothing; any
//                   other held type prints its type name ("BK.DateTime")
//   std::optional   its value, or nothing
//   std::exception  type name, message (and whatever stack text the engine adds)
//   other types     a member `ToString()` or an ADL `ToString(x)` returning text
#include <any>
#include <concepts>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace BK {

namespace detail {

// Hides outer names so that the lookup below finds the argument's own ToString by ADL only.
void ToString() = delete;

template <class T>
concept HasAdlToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string_view>;
};
template <class T>
concept HasMemberToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

void AppendText(std::string& out, std::string_view text, std::string_view spec);
void AppendBool(std::string& out, bool value, std::string_view spec);
void AppendSigned(std::string& out, long long value, int byteSize, std::string_view spec);
void AppendUnsigned(std::string& out, unsigned long long value, int byteSize, std::string_view spec);
void AppendDouble(std::string& out, double value, std::string_view spec);
void AppendFloat(std::string& out, float value, std::string_view spec);
void AppendAny(std::string& out, const std::any& value, std::string_view spec);
void AppendException(std::string& out, const std::exception& e, std::string_view spec);

template <class T>
void AppendValue(std::string& out, const T& v, std::string_view spec) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        AppendBool(out, v, spec);
    } else if constexpr (std::is_same_v<U, char>) {
        AppendText(out, std::string_view(&v, 1), spec);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        AppendSigned(out, static_cast<long long>(v), static_cast<int>(sizeof(U)), spec);
    } else if constexpr (std::is_integral_v<U>) {
        AppendUnsigned(out, static_cast<unsigned long long>(v), static_cast<int>(sizeof(U)), spec);
    } else if constexpr (std::is_same_v<U, float>) {
        AppendFloat(out, v, spec);
    } else if constexpr (std::is_floating_point_v<U>) {
        AppendDouble(out, static_cast<double>(v), spec);
    } else if constexpr (std::is_enum_v<U>) {
        if constexpr (HasAdlToString<U>) {
            AppendText(out, std::string_view(ToString(v)), spec);
        } else {
            AppendValue(out, static_cast<std::underlying_type_t<U>>(v), spec);
        }
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        AppendText(out, v ? std::string_view(v) : std::string_view(), spec);
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        AppendText(out, std::string_view(v), spec);
    } else if constexpr (std::is_same_v<U, std::any>) {
        AppendAny(out, v, spec);
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
        AppendText(out, {}, spec);
    } else if constexpr (std::is_base_of_v<std::exception, U>) {
        AppendException(out, v, spec);
    } else if constexpr (HasMemberToString<U>) {
        AppendText(out, v.ToString(), spec);
    } else if constexpr (HasAdlToString<U>) {
        AppendText(out, std::string_view(ToString(v)), spec);
    } else {
        static_assert(sizeof(U) == 0, "BK::Format: give this type a ToString() to print it");
    }
}

template <class T>
void AppendValue(std::string& out, const std::optional<T>& v, std::string_view spec) {
    if (v)
        AppendValue(out, *v, spec);
    else
        AppendText(out, {}, spec);
}

using Appender = void (*)(std::string& out, const void* value, std::string_view spec);

struct FormatArg {
    const void* value;
    Appender append;
};

template <class T>
void AppendErased(std::string& out, const void* value, std::string_view spec) {
    AppendValue(out, *static_cast<const T*>(value), spec);
}

template <class T>
FormatArg MakeArg(const T& v) {
    return {static_cast<const void*>(&v), &AppendErased<T>};
}

void FormatComposite(std::string& out, std::string_view fmt, const FormatArg* args, int count);

}  // namespace detail

template <class... A>
std::string Format(const std::string& fmt, const A&... args) {
    std::string out;
    if constexpr (sizeof...(A) == 0) {
        detail::FormatComposite(out, fmt, nullptr, 0);
    } else {
        const detail::FormatArg list[] = {detail::MakeArg(args)...};
        detail::FormatComposite(out, fmt, list, static_cast<int>(sizeof...(A)));
    }
    return out;
}

// The text of one value, as "{0}" would print it.
template <class T>
std::string ToText(const T& v, std::string_view spec = {}) {
    std::string out;
    detail::AppendValue(out, v, spec);
    return out;
}

}  // namespace BK
