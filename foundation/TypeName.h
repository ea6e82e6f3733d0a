#pragma once
// Readable names of C++ types, as the singleton bases name the scene objects they create:
// the full name with "." between namespaces ("BK.ConsoleMgr") and the short name ("ConsoleMgr").
#include <string>
#include <typeinfo>

namespace BK {

// Demangled "a::b::C<x::Y>" of a type_info.
std::string DemangledName(const std::type_info& type);
// "a.b.C": namespaces joined with ".".
std::string FullTypeName(const std::type_info& type);
// "C": without namespaces (template arguments kept).
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}
template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace BK
