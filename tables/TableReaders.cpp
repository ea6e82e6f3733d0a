// Readers of the table messages. Fields may come in any order; a field number a type does not know is
// skipped by its wire type; a repeated scalar field keeps the last value; a known field in a wire type
// it cannot take, a truncated value or a length past the end fails the whole read.
#include <google/protobuf/stubs/common.h>
#include <google/protobuf/wire_format_lite.h>
#include <concepts>
#include <cstdint>
#include <string>
#include "engine/compat/Bit.h"

#include "tables/TableFormatError.h"
#include "tables/TableWire.h"

namespace table_wire {

namespace {

using WFL = google::protobuf::internal::WireFormatLite;

constexpr std::uint32_t kVarint = WFL::WIRETYPE_VARINT;
constexpr std::uint32_t kFixed32 = WFL::WIRETYPE_FIXED32;
constexpr std::uint32_t kDelimited = WFL::WIRETYPE_LENGTH_DELIMITED;

constexpr std::uint32_t Tag(int field, std::uint32_t wireType) {
    return (static_cast<std::uint32_t>(field) << 3) | wireType;
}

// A message type for errors a designer can act on: its name and its fields' names by number.
struct Schema {
    const char* type;
    const char* (*fieldName)(std::uint32_t field);  // null for a field the type does not know
};

template <class Row>
const char* RowFieldName(std::uint32_t field) {
    const char* found = nullptr;
    Row::VisitFields([&](int number, const char* name, auto) {
        if (static_cast<std::uint32_t>(number) == field) found = name;
    });
    return found;
}
const char* PairFieldName(std::uint32_t field) {
    return field == 1 ? "key" : field == 2 ? "value" : nullptr;
}
const char* TableFieldName(std::uint32_t field) {
    return field == 1 ? "Para" : nullptr;
}

const char* FieldName(const Schema& s, std::uint32_t tag) {
    const char* name = s.fieldName(tag >> 3);
    return name ? name : "?";
}

[[noreturn]] void Fail(const CodedInputStream& in, const Schema& s, const std::string& what) {
    throw TableFormatError(std::string(s.type) + ": " + what + " at byte " +
                           std::to_string(in.CurrentPosition()));
}

[[noreturn]] void FailField(const CodedInputStream& in, const Schema& s, std::uint32_t tag,
                            const std::string& what) {
    Fail(in, s, std::string("field ") + std::to_string(tag >> 3) + " (" + FieldName(s, tag) + "): " + what);
}

// The next field header, or 0 at the end of the current message.
std::uint32_t NextTag(CodedInputStream& in, const Schema& s) {
    const std::uint32_t tag = in.ReadTagNoLastTag();
    if (tag == 0) {
        // A zero byte or a broken header also reads as 0; only the stream end or limit is an end.
        if (!in.ConsumedEntireMessage()) Fail(in, s, "malformed field header");
        return 0;
    }
    if ((tag >> 3) == 0) Fail(in, s, "field number 0");
    return tag;
}

// Fields the type does not know are skipped; a known one arriving here came in a wire type it cannot take.
void SkipUnknown(CodedInputStream& in, const Schema& s, std::uint32_t tag) {
    if (s.fieldName(tag >> 3))
        FailField(in, s, tag, "wire type " + std::to_string(tag & 7) + " not accepted");
    if (!WFL::SkipField(&in, tag))
        Fail(in, s,
             "cannot skip unknown field " + std::to_string(tag >> 3) + " of wire type " +
                 std::to_string(tag & 7));
}

std::int32_t ReadInt32(CodedInputStream& in, const Schema& s, std::uint32_t tag) {
    std::uint32_t v = 0;
    // A negative int32 comes as a ten-byte varint; the runtime keeps its low 32 bits.
    if (!in.ReadVarint32(&v)) FailField(in, s, tag, "truncated or overlong varint");
    return static_cast<std::int32_t>(v);
}

float ReadFloat(CodedInputStream& in, const Schema& s, std::uint32_t tag) {
    std::uint32_t bits = 0;
    if (!in.ReadLittleEndian32(&bits)) FailField(in, s, tag, "truncated fixed32 value");
    return engine::compat::bit_cast<float>(bits);
}

// The length of a length-delimited field, checked against what is left of the enclosing message.
int ReadLength(CodedInputStream& in, const Schema& s, std::uint32_t tag) {
    std::uint32_t length = 0;
    if (!in.ReadVarint32(&length)) FailField(in, s, tag, "truncated length");
    const int left = in.BytesUntilLimit();
    if (length > static_cast<std::uint32_t>(INT32_MAX) ||
        (left >= 0 && length > static_cast<std::uint32_t>(left)))
        FailField(in, s, tag, "length " + std::to_string(length) + " runs past the end");
    return static_cast<int>(length);
}

void ReadText(CodedInputStream& in, const Schema& s, std::uint32_t tag, std::string& out) {
    const int length = ReadLength(in, s, tag);
    // Straight from the buffer when the text lies in it: the runtime's ReadString zero-fills the
    // string before it copies.
    const void* data = nullptr;
    int size = 0;
    if (in.GetDirectBufferPointer(&data, &size) && size >= length) {
        out.assign(static_cast<const char*>(data), static_cast<std::size_t>(length));
        in.Skip(length);
    } else if (!in.ReadString(&out, length)) {
        FailField(in, s, tag, "truncated string");
    }
    if (!google::protobuf::internal::IsStructurallyValidUTF8(out.data(), length))
        FailField(in, s, tag, "string is not valid UTF-8");
}

void ReadText(CodedInputStream& in, const Schema& s, std::uint32_t tag, std::optional<std::string>& out) {
    if (!out) out.emplace();
    ReadText(in, s, tag, *out);
}

// Runs `body` over a length-prefixed sub-message; `body` reads up to the pushed limit.
template <class F>
void ReadNested(CodedInputStream& in, const Schema& s, std::uint32_t tag, F&& body) {
    const int length = ReadLength(in, s, tag);
    const CodedInputStream::Limit limit = in.PushLimit(length);
    body();
    in.PopLimit(limit);
}

// A packed block of varints, appended to what was read so far.
void ReadPacked(CodedInputStream& in, const Schema& s, std::uint32_t tag, std::vector<std::int32_t>& out) {
    ReadNested(in, s, tag, [&] {
        while (in.BytesUntilLimit() > 0)
            out.push_back(ReadInt32(in, s, tag));
    });
}

// A packed block of fixed 32-bit floats, appended to what was read so far.
void ReadPacked(CodedInputStream& in, const Schema& s, std::uint32_t tag, std::vector<float>& out) {
    ReadNested(in, s, tag, [&] {
        const int bytes = in.BytesUntilLimit();
        if (bytes % 4 != 0)
            FailField(in, s, tag, "packed block of " + std::to_string(bytes) + " bytes is not whole floats");
        out.reserve(out.size() + static_cast<std::size_t>(bytes / 4));
        for (int i = 0; i < bytes / 4; ++i)
            out.push_back(ReadFloat(in, s, tag));
    });
}

// One occurrence of a column, in the wire types its member type takes; false for any other wire type.
bool ReadColumn(CodedInputStream& in, const Schema& s, std::uint32_t tag, std::int32_t& out) {
    if ((tag & 7) != kVarint) return false;
    out = ReadInt32(in, s, tag);
    return true;
}
bool ReadColumn(CodedInputStream& in, const Schema& s, std::uint32_t tag, float& out) {
    if ((tag & 7) != kFixed32) return false;
    out = ReadFloat(in, s, tag);
    return true;
}
template <class Text>
requires std::same_as<Text, std::string> || std::same_as<Text, std::optional<std::string>>
bool ReadColumn(CodedInputStream& in, const Schema& s, std::uint32_t tag, Text& out) {
    if ((tag & 7) != kDelimited) return false;
    ReadText(in, s, tag, out);
    return true;
}
// A list takes one element a field or, for numbers, also a packed block; either appends.
template <class T>
bool ReadColumn(CodedInputStream& in, const Schema& s, std::uint32_t tag, std::vector<T>& out) {
    if constexpr (!std::same_as<T, std::string>) {
        if ((tag & 7) == kDelimited) {
            ReadPacked(in, s, tag, out);
            return true;
        }
    }
    T element{};
    if (!ReadColumn(in, s, tag, element)) return false;
    out.push_back(std::move(element));
    return true;
}

template <class Row>
void ReadRow(CodedInputStream& in, Row& out) {
    static_assert(ColumnsAreWireReady<Row>(), "columns must be numbered 1 to 15, ascending, each once");
    static constexpr Schema s{Row::kTypeName, RowFieldName<Row>};
    while (const std::uint32_t tag = NextTag(in, s)) {
        bool taken = false;
        Row::VisitFields([&](int number, const char*, auto member) {
            if (static_cast<std::uint32_t>(number) == (tag >> 3)) taken = ReadColumn(in, s, tag, out.*member);
        });
        if (!taken) SkipUnknown(in, s, tag);
    }
}

template <class Row>
void ReadPair(CodedInputStream& in, TablePair<Row>& out) {
    static constexpr Schema s{"pair", PairFieldName};
    while (const std::uint32_t tag = NextTag(in, s)) {
        if (tag == Tag(1, kVarint)) {
            out.key = ReadInt32(in, s, tag);
        } else if (tag == Tag(2, kDelimited)) {
            // A second row field merges into the row read so far.
            if (!out.value) out.value = std::make_shared<Row>();
            ReadNested(in, s, tag, [&] { Read(in, *out.value); });
        } else {
            SkipUnknown(in, s, tag);
        }
    }
}

template <class Table>
void ReadTable(CodedInputStream& in, Table& out) {
    static constexpr Schema s{Table::kTypeName, TableFieldName};
    while (const std::uint32_t tag = NextTag(in, s)) {
        if (tag != Tag(1, kDelimited)) {
            SkipUnknown(in, s, tag);
            continue;
        }
        TablePair<typename Table::Row> pair;
        ReadNested(in, s, tag, [&] { ReadPair(in, pair); });
        if (!out.Para.TryAdd(pair.key, std::move(pair.value)))
            Fail(in, s, "duplicate key " + std::to_string(pair.key));
    }
}

}  // namespace

template <class T>
void Read(CodedInputStream& in, T& out) {
    if constexpr (requires { typename T::Row; })
        ReadTable(in, out);
    else if constexpr (requires { out.key; })
        ReadPair(in, out);
    else
        ReadRow(in, out);
}

template void Read(CodedInputStream&, GAME_CONSTANT&);
template void Read(CodedInputStream&, GAME_CONSTANT_DATA&);
template void Read(CodedInputStream&, ITEMS&);
template void Read(CodedInputStream&, ITEMS_DATA&);
template void Read(CodedInputStream&, ITEMS_TYPE&);
template void Read(CodedInputStream&, ITEMS_TYPE_DATA&);
template void Read(CodedInputStream&, LEVEL&);
template void Read(CodedInputStream&, LEVEL_DATA&);
template void Read(CodedInputStream&, TablePair<GAME_CONSTANT_DATA>&);
template void Read(CodedInputStream&, TablePair<ITEMS_DATA>&);
template void Read(CodedInputStream&, TablePair<ITEMS_TYPE_DATA>&);
template void Read(CodedInputStream&, TablePair<LEVEL_DATA>&);

}  // namespace table_wire
