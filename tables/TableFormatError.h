#pragma once
// Raised by the table codec for bytes it cannot read (or an object it cannot write): a truncated value,
// a length past the end, a wire type a field cannot take, a duplicate key. Nothing partial survives it.
#include <stdexcept>
#include <string>

class TableFormatError : public std::runtime_error {
public:
    explicit TableFormatError(const std::string& what) : std::runtime_error(what) {}
};
