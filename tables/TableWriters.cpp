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
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}

// Every field number of the tables is below 16, so each field header is one byte.
constexpr std::size_t kTagSize = 1;

std::size_t Int32Field(std::int32_t v) {
    return kTagSize + WFL::Int32Size(v);
}
std::size_t FloatField() {
    return kTagSize + WFL::kFloatSize;
}
std::size_t TextField(const std::optional<std::string>& s) {
    return s ? kTagSize + WFL::StringSize(*s) : 0;
}
std::size_t NestedField(std::size_t size) {
    return kTagSize + WFL::LengthDelimitedSize(size);
}

void WriteText(int field, const std::string& s, CodedOutputStream& out) {
    // The readers reject text that is not UTF-8, so it must not be written either.
    if (!google::protobuf::internal::IsStructurallyValidUTF8(s.data(), static_cast<int>(s.size())))
        throw TableFormatError("field " + std::to_string(field) + ": string is not valid UTF-8");
    WFL::WriteString(field, s, &out);
}
void WriteText(int field, const std::optional<std::string>& s, CodedOutputStream& out) {
    if (s) WriteText(field, *s, out);
}
void WriteNestedHeader(int field, std::size_t size, CodedOutputStream& out) {
    WFL::WriteTag(field, WFL::WIRETYPE_LENGTH_DELIMITED, &out);
    out.WriteVarint32(static_cast<std::uint32_t>(size));
}

std::size_t ByteSize(const GAME_CONSTANT_DATA& r) {
    std::size_t n = Int32Field(r.ID) + TextField(r.DESCRIPTION) + Int32Field(r.INT_VALUE) + FloatField() +
                    TextField(r.STRING_VALUE);
    for (std::int32_t v : r.INT_ARRAY)
        n += Int32Field(v);
    n += r.FLOAT_ARRAY.size() * FloatField();
    for (const std::string& s : r.STRING_ARRAY)
        n += kTagSize + WFL::StringSize(s);
    return n;
}
std::size_t ByteSize(const ITEMS_DATA& r) {
    return Int32Field(r.ID) + TextField(r.NAME) + TextField(r.DESCRIPTION) + Int32Field(r.TYPE) +
           Int32Field(r.INIT_COUNT) + TextField(r.ATLAS) + TextField(r.ICON) + TextField(r.COMMENT);
}
std::size_t ByteSize(const ITEMS_TYPE_DATA& r) {
    return Int32Field(r.ID) + TextField(r.NAME) + TextField(r.DESCRIPTION) + TextField(r.ATLAS) +
           TextField(r.ICON) + TextField(r.COMMENT);
}
std::size_t ByteSize(const LEVEL_DATA& r) {
    return Int32Field(r.ID) + TextField(r.NAME) + TextField(r.DESCRIPTION) + Int32Field(r.NEXT_ID) +
           Int32Field(r.CHAPTER_ID) + Int32Field(r.INDEX) + TextField(r.SCENE) + TextField(r.ATLAS) +
           TextField(r.ICON) + TextField(r.COMMENT);
}

template <class Row>
std::size_t PairSize(std::int32_t key, const Row* row) {
    return Int32Field(key) + (row ? NestedField(ByteSize(*row)) : 0);
}

template <class Row>
void WritePair(std::int32_t key, const Row* row, CodedOutputStream& out) {
    WFL::WriteInt32(1, key, &out);
    if (!row) return;
    CheckExactType(*row, typeid(Row), Row::kTypeName);
    WriteNestedHeader(2, ByteSize(*row), out);
    Write(*row, out);
}

template <class Table>
void WriteTable(const Table& table, CodedOutputStream& out) {
    for (const auto& [key, row] : table.Para) {
        WriteNestedHeader(1, PairSize(key, row.get()), out);
        WritePair(key, row.get(), out);
    }
}

}  // namespace

void CheckExactType(const TableMessage& value, const std::type_info& expected, const char* expectedName) {
    if (typeid(value) != expected)
        throw TableFormatError("unexpected sub-type: " + TypeName(typeid(value)) + " is not exactly " +
                               expectedName);
}

void Write(const GAME_CONSTANT_DATA& r, CodedOutputStream& out) {
    WFL::WriteInt32(1, r.ID, &out);
    WriteText(2, r.DESCRIPTION, out);
    WFL::WriteInt32(3, r.INT_VALUE, &out);
    WFL::WriteFloat(4, r.FLOAT_VALUE, &out);
    WriteText(5, r.STRING_VALUE, out);
    for (std::int32_t v : r.INT_ARRAY)
        WFL::WriteInt32(6, v, &out);
    for (float v : r.FLOAT_ARRAY)
        WFL::WriteFloat(7, v, &out);
    for (const std::string& s : r.STRING_ARRAY)
        WriteText(8, s, out);
}

void Write(const ITEMS_DATA& r, CodedOutputStream& out) {
    WFL::WriteInt32(1, r.ID, &out);
    WriteText(2, r.NAME, out);
    WriteText(3, r.DESCRIPTION, out);
    WFL::WriteInt32(4, r.TYPE, &out);
    WFL::WriteInt32(5, r.INIT_COUNT, &out);
    WriteText(6, r.ATLAS, out);
    WriteText(7, r.ICON, out);
    WriteText(8, r.COMMENT, out);
}

void Write(const ITEMS_TYPE_DATA& r, CodedOutputStream& out) {
    WFL::WriteInt32(1, r.ID, &out);
    WriteText(2, r.NAME, out);
    WriteText(3, r.DESCRIPTION, out);
    WriteText(4, r.ATLAS, out);
    WriteText(5, r.ICON, out);
    WriteText(6, r.COMMENT, out);
}

void Write(const LEVEL_DATA& r, CodedOutputStream& out) {
    WFL::WriteInt32(1, r.ID, &out);
    WriteText(2, r.NAME, out);
    WriteText(3, r.DESCRIPTION, out);
    WFL::WriteInt32(4, r.NEXT_ID, &out);
    WFL::WriteInt32(5, r.CHAPTER_ID, &out);
    WFL::WriteInt32(6, r.INDEX, &out);
    WriteText(7, r.SCENE, out);
    WriteText(8, r.ATLAS, out);
    WriteText(9, r.ICON, out);
    WriteText(10, r.COMMENT, out);
}

void Write(const TablePair<GAME_CONSTANT_DATA>& p, CodedOutputStream& out) {
    WritePair(p.key, p.value.get(), out);
}
void Write(const TablePair<ITEMS_DATA>& p, CodedOutputStream& out) {
    WritePair(p.key, p.value.get(), out);
}
void Write(const TablePair<ITEMS_TYPE_DATA>& p, CodedOutputStream& out) {
    WritePair(p.key, p.value.get(), out);
}
void Write(const TablePair<LEVEL_DATA>& p, CodedOutputStream& out) {
    WritePair(p.key, p.value.get(), out);
}

void Write(const GAME_CONSTANT& t, CodedOutputStream& out) {
    WriteTable(t, out);
}
void Write(const ITEMS& t, CodedOutputStream& out) {
    WriteTable(t, out);
}
void Write(const ITEMS_TYPE& t, CodedOutputStream& out) {
    WriteTable(t, out);
}
void Write(const LEVEL& t, CodedOutputStream& out) {
    WriteTable(t, out);
}

}  // namespace table_wire
