/*
 * Turns a type_info into readable text. DemangledName gets the C++ spelling from the ABI, and the
 * other two functions edit its result.
 */
#include "foundation/TypeName.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace BK {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // Given no buffer, __cxa_demangle allocates one with malloc, so the owner releases it with
    // free, not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return (status == 0 && name) ? std::string(name.get()) : std::string(type.name());
}

std::string FullTypeName(const std::type_info& type) {
    std::string name = DemangledName(type);
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // Separators inside template arguments change too: "a::b::C<x::Y>" becomes "a.b.C<x.Y>". A
        // single ':' is kept.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string name = DemangledName(type);
    // The last "::" outside template arguments.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<')
            ++depth;
        else if (name[i] == '>')
            --depth;
        else if (depth == 0 && name[i] == ':' && name[i + 1] == ':')
            start = i + 2;
    }
    // For "a::b::C<x::Y>" start moves to 3, then 6; "x::" sits at depth 1 and is passed over,
    // which leaves "C<x::Y>".
    return name.substr(start);
}

}  // namespace BK
