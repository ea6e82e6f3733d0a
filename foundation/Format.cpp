#include "foundation/Format.h"

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "foundation/FormatNumber.h"
#include "foundation/TypeName.h"

namespace BK::detail {

namespace {

void Pad(std::string& out, size_t start, int alignment) {
    // Alignment counts characters; a UTF-8 continuation byte is not one.
    size_t chars = 0;
    for (size_t i = start; i < out.size(); ++i)
        if ((static_cast<unsigned char>(out[i]) & 0xC0) != 0x80) ++chars;
    const size_t width = static_cast<size_t>(std::abs(alignment));
    if (chars >= width) return;
    if (alignment > 0)
        out.insert(start, width - chars, ' ');
    else
        out.append(width - chars, ' ');
}

}  // namespace

void AppendText(std::string& out, std::string_view text, std::string_view) {
    out += text;
}

void AppendBool(std::string& out, bool value, std::string_view) {
    out += value ? "True" : "False";
}

void AppendSigned(std::string& out, long long value, int byteSize, std::string_view spec) {
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    out += IntegerText(magnitude, value < 0, static_cast<unsigned long long>(value), byteSize, spec);
}

void AppendUnsigned(std::string& out, unsigned long long value, int byteSize, std::string_view spec) {
    out += IntegerText(value, false, value, byteSize, spec);
}

void AppendDouble(std::string& out, double value, std::string_view spec) {
    out += DoubleText(value, spec);
}

void AppendFloat(std::string& out, float value, std::string_view spec) {
    out += FloatText(value, spec);
}

void AppendAny(std::string& out, const std::any& value, std::string_view spec) {
    if (!value.has_value()) return;
    const std::type_info& t = value.type();
    if (t == typeid(bool))
        AppendBool(out, std::any_cast<bool>(value), spec);
    else if (t == typeid(int))
        AppendSigned(out, std::any_cast<int>(value), 4, spec);
    else if (t == typeid(long))
        AppendSigned(out, std::any_cast<long>(value), sizeof(long), spec);
    else if (t == typeid(long long))
        AppendSigned(out, std::any_cast<long long>(value), 8, spec);
    else if (t == typeid(unsigned))
        AppendUnsigned(out, std::any_cast<unsigned>(value), 4, spec);
    else if (t == typeid(unsigned long))
        AppendUnsigned(out, std::any_cast<unsigned long>(value), sizeof(long), spec);
    else if (t == typeid(unsigned long long))
        AppendUnsigned(out, std::any_cast<unsigned long long>(value), 8, spec);
    else if (t == typeid(float))
        AppendFloat(out, std::any_cast<float>(value), spec);
    else if (t == typeid(double))
        AppendDouble(out, std::any_cast<double>(value), spec);
    else if (t == typeid(std::string))
        out += std::any_cast<const std::string&>(value);
    else if (t == typeid(const char*)) {
        const char* s = std::any_cast<const char*>(value);
        if (s) out += s;
    } else if (t == typeid(char))
        out += std::any_cast<char>(value);
    else
        out += FullTypeName(t);  // as an object without its own text prints its type
}

void AppendException(std::string& out, const std::exception& e, std::string_view) {
    out += engine::ExceptionText(e);
}

void FormatComposite(std::string& out, std::string_view fmt, const FormatArg* args, int count) {
    out.reserve(out.size() + fmt.size() + 8 * static_cast<size_t>(count));
    const size_t n = fmt.size();
    size_t i = 0;
    while (i < n) {
        const char c = fmt[i];
        if (c == '}') {
            out += '}';
            i += (i + 1 < n && fmt[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            size_t next = fmt.find_first_of("{}", i);
            if (next == std::string_view::npos) next = n;
            out.append(fmt.substr(i, next - i));
            i = next;
            continue;
        }
        if (i + 1 < n && fmt[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // An item: {index[,alignment][:format]}
        size_t close = fmt.find('}', i);
        size_t j = i + 1;
        auto skipSpaces = [&] {
            while (j < n && fmt[j] == ' ')
                ++j;
        };
        auto readNumber = [&](int& value) {
            size_t start = j;
            value = 0;
            while (j < n && fmt[j] >= '0' && fmt[j] <= '9' && j - start < 7)
                value = value * 10 + (fmt[j++] - '0');
            return j > start;
        };
        int index = 0, alignment = 0;
        bool ok = close != std::string_view::npos;
        if (ok) {
            skipSpaces();
            ok = readNumber(index);
            skipSpaces();
        }
        if (ok && j < n && fmt[j] == ',') {
            ++j;
            skipSpaces();
            bool left = j < n && fmt[j] == '-';
            if (left) ++j;
            ok = readNumber(alignment);
            if (left) alignment = -alignment;
            skipSpaces();
        }
        std::string_view spec;
        if (ok && j < n && fmt[j] == ':') {
            spec = fmt.substr(j + 1, close - j - 1);
            j = close;
        }
        ok = ok && j == close && index < count;
        if (!ok) {
            size_t end = close == std::string_view::npos ? n : close + 1;
            out.append(fmt.substr(i, end - i));
            i = end;
            continue;
        }
        const size_t start = out.size();
        args[index].append(out, args[index].value, spec);
        if (alignment != 0) Pad(out, start, alignment);
        i = close + 1;
    }
}

}  // namespace BK::detail
