// Writers of the table messages: fields in ascending number; int32 and float fields always, strings
// only when present, repeated scalars unpacked (one entry per element); each table entry as a
// length-prefixed pair of key and (when there is one) length-prefixed row.
#include <cxxabi.h>

#include <google/protobuf/stubs/common.h>
#include <google/protobuf/wire_format_lite.h>
#include <cstdlib>
#include <memory>
#include <string>

#include "tables/TableFormatError.h"
#include "tables/TableWire.h"

namespace table_wire {

namespace {

using WFL = google::protobuf::internal::WireFormatLite;

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, hence the std::free deleter. If demangling
    // fails, the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}

// Every field number of the tables is below 16 (checked on each column list), so each field header is
// one byte.
constexpr std::size_t kTagSize = 1;

// The size depends on the value: 300 takes 1 + 2 = 3 bytes, while a negative number is a ten-byte
// varint and takes 11.
std::size_t Int32Field(std::int32_t v) {
    return kTagSize + WFL::Int32Size(v);
}
std::size_t FloatField() {
    return kTagSize + WFL::kFloatSize;
}
// An absent string takes no bytes, an empty one two: the header and a zero length.
std::size_t TextField(const std::optional<std::string>& s) {
    return s ? kTagSize + WFL::StringSize(*s) : 0;
}
// Takes the size of the body alone and adds header and length prefix: a body of 200 bytes needs 1
// + 2 + 200 = 203.
std::size_t NestedField(std::size_t size) {
    return kTagSize + WFL::LengthDelimitedSize(size);
}

void WriteText(int field, const std::string& s, CodedOutputStream& out) {
    // The readers reject text that is not UTF-8, so it must not be written either.
    if (!google::protobuf::internal::IsStructurallyValidUTF8(s.data(), static_cast<int>(s.size())))
        throw TableFormatError("field " + std::to_string(field) + ": string is not valid UTF-8");
    // Text is checked as it is written, so a throw can leave earlier fields of the message already
    // in the stream.
    WFL::WriteString(field, s, &out);
}
void WriteText(int field, const std::optional<std::string>& s, CodedOutputStream& out) {
    if (s) WriteText(field, *s, out);
}
// The size must equal the bytes written next, since the reader takes it as the limit of the nested
// message.
void WriteNestedHeader(int field, std::size_t size, CodedOutputStream& out) {
    WFL::WriteTag(field, WFL::WIRETYPE_LENGTH_DELIMITED, &out);
    out.WriteVarint32(static_cast<std::uint32_t>(size));
}

// A column's share of its row: int32 and float always, strings when present, lists one field an element.
std::size_t ColumnSize(std::int32_t v) {
    return Int32Field(v);
}
std::size_t ColumnSize(float) {
    return FloatField();
}
std::size_t ColumnSize(const std::optional<std::string>& s) {
    return TextField(s);
}
// Each element carries its own header: {1, 300} takes 2 + 3 = 5 bytes. An empty list takes none
// and leaves no trace on the wire.
std::size_t ColumnSize(const std::vector<std::int32_t>& list) {
    std::size_t n = 0;
    for (std::int32_t v : list)
        n += Int32Field(v);
    return n;
}
std::size_t ColumnSize(const std::vector<float>& list) {
    return list.size() * FloatField();
}
std::size_t ColumnSize(const std::vector<std::string>& list) {
    std::size_t n = 0;
    for (const std::string& s : list)
        n += kTagSize + WFL::StringSize(s);
    return n;
}

// Each WriteColumn overload must write exactly the bytes its ColumnSize twin counts, or the length
// prefixes go wrong. A new column type needs both.
void WriteColumn(int field, std::int32_t v, CodedOutputStream& out) {
    WFL::WriteInt32(field, v, &out);
}
void WriteColumn(int field, float v, CodedOutputStream& out) {
    WFL::WriteFloat(field, v, &out);
}
void WriteColumn(int field, const std::optional<std::string>& s, CodedOutputStream& out) {
    WriteText(field, s, out);
}
void WriteColumn(int field, const std::vector<std::int32_t>& list, CodedOutputStream& out) {
    for (std::int32_t v : list)
        WFL::WriteInt32(field, v, &out);
}
void WriteColumn(int field, const std::vector<float>& list, CodedOutputStream& out) {
    for (float v : list)
        WFL::WriteFloat(field, v, &out);
}
void WriteColumn(int field, const std::vector<std::string>& list, CodedOutputStream& out) {
    for (const std::string& s : list)
        WriteText(field, s, out);
}

// The size of the row's body only; header and length prefix are added by NestedField.
template <class Row>
std::size_t ByteSize(const Row& r) {
    static_assert(ColumnsAreWireReady<Row>(), "columns must be numbered 1 to 15, ascending, each once");
    std::size_t n = 0;
    Row::VisitFields([&](int, const char*, auto member) { n += ColumnSize(r.*member); });
    return n;
}

template <class Row>
void WriteRow(const Row& r, CodedOutputStream& out) {
    static_assert(ColumnsAreWireReady<Row>(), "columns must be numbered 1 to 15, ascending, each once");
    Row::VisitFields([&](int number, const char*, auto member) { WriteColumn(number, r.*member, out); });
}

// Must mirror WritePair. Key 5 without a row takes 2 bytes; with a row of 10 bytes it takes 2 + (1
// + 1 + 10) = 14.
template <class Row>
std::size_t PairSize(std::int32_t key, const Row* row) {
    return Int32Field(key) + (row ? NestedField(ByteSize(*row)) : 0);
}

template <class Row>
void WritePair(std::int32_t key, const Row* row, CodedOutputStream& out) {
    WFL::WriteInt32(1, key, &out);
    if (!row) return;
    // An object of a class derived from Row would be written with Row's columns only and lose its
    // own, so it is refused before its header goes out.
    CheckExactType(*row, typeid(Row), Row::kTypeName);
    // The row is measured again here, after PairSize already did so for the enclosing prefix; both
    // results must agree, so the row must not change in between.
    WriteNestedHeader(2, ByteSize(*row), out);
    Write(*row, out);
}

// Entries go out in the dictionary's iteration order, and an empty table writes no bytes at all.
template <class Table>
void WriteTable(const Table& table, CodedOutputStream& out) {
    for (const auto& [key, row] : table.Para) {
        // The length stands before the pair on the wire, so the whole pair is measured before any
        // of it is written.
        WriteNestedHeader(1, PairSize(key, row.get()), out);
        WritePair(key, row.get(), out);
    }
}

}  // namespace

void CheckExactType(const TableMessage& value, const std::type_info& expected, const char* expectedName) {
    // TableMessage has a virtual destructor, so typeid sees the object's dynamic type and not the
    // reference's.
    if (typeid(value) != expected)
        throw TableFormatError("unexpected sub-type: " + TypeName(typeid(value)) + " is not exactly " +
                               expectedName);
}

template <class T>
void Write(const T& value, CodedOutputStream& out) {
    // Chosen by shape: a nested Row type means a table, a member called key means a pair, anything
    // else is a row. A row class with a member called key would therefore be taken for a pair.
    if constexpr (requires { typename T::Row; })
        WriteTable(value, out);
    else if constexpr (requires { value.key; })
        WritePair(value.key, value.value.get(), out);
    else
        WriteRow(value, out);
}

// The template's body is in this file alone, so callers elsewhere link only against the types
// listed here. A new table needs three lines: table, row and pair.
template void Write(const GAME_CONSTANT&, CodedOutputStream&);
template void Write(const GAME_CONSTANT_DATA&, CodedOutputStream&);
template void Write(const ITEMS&, CodedOutputStream&);
template void Write(const ITEMS_DATA&, CodedOutputStream&);
template void Write(const ITEMS_TYPE&, CodedOutputStream&);
template void Write(const ITEMS_TYPE_DATA&, CodedOutputStream&);
template void Write(const LEVEL&, CodedOutputStream&);
template void Write(const LEVEL_DATA&, CodedOutputStream&);
template void Write(const TablePair<GAME_CONSTANT_DATA>&, CodedOutputStream&);
template void Write(const TablePair<ITEMS_DATA>&, CodedOutputStream&);
template void Write(const TablePair<ITEMS_TYPE_DATA>&, CodedOutputStream&);
template void Write(const TablePair<LEVEL_DATA>&, CodedOutputStream&);

}  // namespace table_wire
