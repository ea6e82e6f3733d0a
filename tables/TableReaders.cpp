// Readers of the table messages. Fields may come in any order; a field number a type does not know is
// skipped by its wire type; a repeated scalar field keeps the last value; a known field in a wire type
// it cannot take, a truncated value or a length past the end fails the whole read.
#include <google/protobuf/stubs/common.h>
#include <google/protobuf/wire_format_lite.h>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include "engine/compat/Bit.h"

#include "tables/RowBlocks.h"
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

[[noreturn]] void Fail(const WireCursor& in, const Schema& s, const std::string& what) {
    throw TableFormatError(std::string(s.type) + ": " + what + " at byte " + std::to_string(in.Position()));
}

[[noreturn]] void FailField(const WireCursor& in, const Schema& s, std::uint32_t tag,
                            const std::string& what) {
    Fail(in, s, std::string("field ") + std::to_string(tag >> 3) + " (" + FieldName(s, tag) + "): " + what);
}

// The next field header, or 0 at the end of the current message.
inline std::uint32_t NextTag(WireCursor& in, const Schema& s) {
    if (in.AtLimit()) return 0;
    std::uint32_t tag = 0;
    // A zero byte or a broken header is no end: only the limit is.
    if (!in.ReadVarint32(tag) || tag == 0) Fail(in, s, "malformed field header");
    if ((tag >> 3) == 0) Fail(in, s, "field number 0");
    return tag;
}

bool SkipField(WireCursor& in, std::uint32_t tag);

// The fields of a group up to its end header, which must close the group `field` opened.
bool SkipGroup(WireCursor& in, std::uint32_t field) {
    if (--in.m_nGroupBudget < 0) return false;
    while (true) {
        std::uint32_t tag = 0;
        if (in.AtLimit() || !in.ReadVarint32(tag) || tag == 0) return false;
        if ((tag & 7) == WFL::WIRETYPE_END_GROUP) {
            ++in.m_nGroupBudget;
            return tag == Tag(static_cast<int>(field), WFL::WIRETYPE_END_GROUP);
        }
        if (!SkipField(in, tag)) return false;
    }
}

// Moves past one field of any wire type; false for a broken one.
bool SkipField(WireCursor& in, std::uint32_t tag) {
    if ((tag >> 3) == 0) return false;
    switch (tag & 7) {
        case WFL::WIRETYPE_VARINT:
            return in.SkipVarint();
        case WFL::WIRETYPE_FIXED64:
            return in.Skip(8);
        case WFL::WIRETYPE_LENGTH_DELIMITED: {
            std::uint32_t length = 0;
            if (!in.ReadVarint32(length)) return false;
            return length <= static_cast<std::uint32_t>(INT32_MAX) && in.Skip(length);
        }
        case WFL::WIRETYPE_START_GROUP:
            return SkipGroup(in, tag >> 3);
        case WFL::WIRETYPE_FIXED32:
            return in.Skip(4);
        default:  // an end header outside a group, or wire types 6 and 7
            return false;
    }
}

// Fields the type does not know are skipped; a known one arriving here came in a wire type it cannot take.
[[gnu::noinline]] void SkipUnknown(WireCursor& in, const Schema& s, std::uint32_t tag) {
    if (s.fieldName(tag >> 3))
        FailField(in, s, tag, "wire type " + std::to_string(tag & 7) + " not accepted");
    if (!SkipField(in, tag))
        Fail(in, s,
             "cannot skip unknown field " + std::to_string(tag >> 3) + " of wire type " +
                 std::to_string(tag & 7));
}

[[gnu::always_inline]] inline std::int32_t ReadInt32(WireCursor& in, const Schema& s, std::uint32_t tag) {
    std::uint32_t v = 0;
    // A negative int32 comes as a ten-byte varint; the runtime keeps its low 32 bits.
    if (!in.ReadVarint32(v)) [[unlikely]]
        FailField(in, s, tag, "truncated or overlong varint");
    return static_cast<std::int32_t>(v);
}

inline float ReadFloat(WireCursor& in, const Schema& s, std::uint32_t tag) {
    std::uint32_t bits = 0;
    if (!in.ReadLittleEndian32(bits)) [[unlikely]]
        FailField(in, s, tag, "truncated fixed32 value");
    return engine::compat::bit_cast<float>(bits);
}

[[noreturn, gnu::noinline]] void FailLength(const WireCursor& in, const Schema& s, std::uint32_t tag,
                                            bool read, std::uint32_t length) {
    if (!read) FailField(in, s, tag, "truncated length");
    FailField(in, s, tag, "length " + std::to_string(length) + " runs past the end");
}

// The length of a length-delimited field, checked against what is left of the enclosing message.
inline std::size_t ReadLength(WireCursor& in, const Schema& s, std::uint32_t tag) {
    std::uint32_t length = 0;
    const bool read = in.ReadVarint32(length);
    if (!read || length > in.Left()) [[unlikely]]
        FailLength(in, s, tag, read, length);
    return length;
}

// Whether the text is UTF-8 as the runtime checks it; the runtime is asked only when a byte is not ASCII.
inline bool IsUtf8(const std::uint8_t* data, std::size_t size) {
    const auto load8 = [data](std::size_t at) {
        std::uint64_t word;
        std::memcpy(&word, data + at, sizeof word);
        return word;
    };
    const auto load4 = [data](std::size_t at) {
        std::uint32_t word;
        std::memcpy(&word, data + at, sizeof word);
        return word;
    };
    // High bits of every byte, in words that may overlap at the end.
    std::uint64_t high = 0;
    if (size >= 8) {
        for (std::size_t i = 0; i + 8 <= size; i += 8)
            high |= load8(i);
        high |= load8(size - 8);
    } else if (size >= 4) {
        high = load4(0) | load4(size - 4);
    } else {
        for (std::size_t i = 0; i < size; ++i)
            high |= data[i];
    }
    if ((high & 0x8080808080808080u) == 0) return true;
    return google::protobuf::internal::IsStructurallyValidUTF8(reinterpret_cast<const char*>(data),
                                                               static_cast<int>(size));
}

// Straight from the buffer, which holds the whole text once its length is checked.
template <class Text>
requires std::same_as<Text, std::string> || std::same_as<Text, std::optional<std::string>>
void ReadText(WireCursor& in, const Schema& s, std::uint32_t tag, Text& out) {
    const std::size_t length = ReadLength(in, s, tag);
    const std::uint8_t* data = in.Data();
    in.Skip(length);
    const char* text = reinterpret_cast<const char*>(data);
    if constexpr (std::same_as<Text, std::string>) {
        out.assign(text, length);
    } else {
        if (out)
            out->assign(text, length);
        else
            out.emplace(text, length);
    }
    if (!IsUtf8(data, length)) [[unlikely]]
        FailField(in, s, tag, "string is not valid UTF-8");
}

// Runs `body` over a length-prefixed sub-message; `body` reads up to the pushed limit.
template <class F>
void ReadNested(WireCursor& in, const Schema& s, std::uint32_t tag, F&& body) {
    const std::size_t length = ReadLength(in, s, tag);
    const std::uint8_t* outer = in.PushLimit(length);
    body();
    in.PopLimit(outer);
}

// A packed block of varints, appended to what was read so far.
void ReadPacked(WireCursor& in, const Schema& s, std::uint32_t tag, std::vector<std::int32_t>& out) {
    ReadNested(in, s, tag, [&] {
        while (!in.AtLimit())
            out.push_back(ReadInt32(in, s, tag));
    });
}

// A packed block of fixed 32-bit floats, appended to what was read so far.
void ReadPacked(WireCursor& in, const Schema& s, std::uint32_t tag, std::vector<float>& out) {
    ReadNested(in, s, tag, [&] {
        const std::size_t bytes = in.Left();
        if (bytes % 4 != 0)
            FailField(in, s, tag, "packed block of " + std::to_string(bytes) + " bytes is not whole floats");
        out.reserve(out.size() + bytes / 4);
        for (std::size_t i = 0; i < bytes / 4; ++i)
            out.push_back(ReadFloat(in, s, tag));
    });
}

// One occurrence of a column, in the wire types its member type takes; false for any other wire type.
[[gnu::always_inline]] inline bool ReadColumn(WireCursor& in, const Schema& s, std::uint32_t tag,
                                              std::int32_t& out) {
    if ((tag & 7) != kVarint) return false;
    out = ReadInt32(in, s, tag);
    return true;
}
[[gnu::always_inline]] inline bool ReadColumn(WireCursor& in, const Schema& s, std::uint32_t tag,
                                              float& out) {
    if ((tag & 7) != kFixed32) return false;
    out = ReadFloat(in, s, tag);
    return true;
}
template <class Text>
requires std::same_as<Text, std::string> || std::same_as<Text, std::optional<std::string>>
[[gnu::always_inline]] inline bool ReadColumn(WireCursor& in, const Schema& s, std::uint32_t tag, Text& out) {
    if ((tag & 7) != kDelimited) return false;
    ReadText(in, s, tag, out);
    return true;
}
// A list takes one element a field or, for numbers, also a packed block; either appends.
template <class T>
bool ReadColumn(WireCursor& in, const Schema& s, std::uint32_t tag, std::vector<T>& out) {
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

// The wire type a column of member type T is written in.
template <class T>
constexpr std::uint32_t WireTypeOf() {
    if constexpr (std::same_as<T, std::int32_t>)
        return kVarint;
    else if constexpr (std::same_as<T, float>)
        return kFixed32;
    else if constexpr (requires { typename T::value_type; } && !std::same_as<T, std::string> &&
                       !std::same_as<T, std::optional<std::string>>)
        return WireTypeOf<typename T::value_type>();  // lists are written one element a field
    else
        return kDelimited;
}

// The field header of column `number` as the writers emit it; for a number the row does not have, a
// value no header of a column 1 to 15 takes (its case then reads nothing).
template <class Row, int number>
constexpr std::uint32_t ColumnTag() {
    std::uint32_t tag = 0x100 + number;
    Row::VisitFields([&]<class M>(int n, const char*, M Row::*) {
        if (n == number) tag = Tag(number, WireTypeOf<M>());
    });
    return tag;
}

// Column `number` of `out` from a field of that number in any wire type; false when the row has no
// such column or the column does not take the wire type.
template <int number, class Row>
[[gnu::always_inline]] inline bool ReadColumnAt(WireCursor& in, const Schema& s, std::uint32_t tag,
                                                Row& out) {
    bool taken = false;
    Row::VisitFields([&](int n, const char*, auto member) {
        if (n == number) taken = ReadColumn(in, s, tag, out.*member);
    });
    return taken;
}

// Any other field: a column in another wire type it takes (a packed list), else unknown or refused.
template <class Row>
[[gnu::noinline]] void ReadOtherField(WireCursor& in, const Schema& s, std::uint32_t tag, Row& out) {
    bool taken = false;
    Row::VisitFields([&](int number, const char*, auto member) {
        if (static_cast<std::uint32_t>(number) == (tag >> 3)) taken = ReadColumn(in, s, tag, out.*member);
    });
    if (!taken) SkipUnknown(in, s, tag);
}

// A field whose whole header is a column's as the writers emit it. The headers are constants, so the
// compiler turns the chain into one jump on the header; columns are numbered 1 to 15.
template <class Row, std::size_t... I>
[[gnu::always_inline]] inline bool ReadWrittenColumn(WireCursor& in, const Schema& s, std::uint32_t tag,
                                                     Row& out, std::index_sequence<I...>) {
    bool taken = false;
    (void)((tag == ColumnTag<Row, int(I) + 1>() &&
            (taken = ReadColumnAt<int(I) + 1>(in, s, tag, out), true)) ||
           ...);
    return taken;
}

template <class Row>
void ReadRow(WireCursor& in, Row& out) {
    static_assert(ColumnsAreWireReady<Row>(), "columns must be numbered 1 to 15, ascending, each once");
    static constexpr Schema s{Row::kTypeName, RowFieldName<Row>};
    while (const std::uint32_t tag = NextTag(in, s)) {
        if (ReadWrittenColumn(in, s, tag, out, std::make_index_sequence<15>{})) continue;
        ReadOtherField(in, s, tag, out);
    }
}

// `blocks`: where the rows of a whole table come from; a pair read on its own makes its row alone.
template <class Row>
void ReadPair(WireCursor& in, TablePair<Row>& out, RowBlocks<Row>* blocks) {
    static constexpr Schema s{"pair", PairFieldName};
    while (const std::uint32_t tag = NextTag(in, s)) {
        if (tag == Tag(1, kVarint)) {
            out.key = ReadInt32(in, s, tag);
        } else if (tag == Tag(2, kDelimited)) {
            // A second row field merges into the row read so far.
            if (!out.value) out.value = blocks ? blocks->Make() : std::make_shared<Row>();
            ReadNested(in, s, tag, [&] { ReadRow(in, *out.value); });
        } else {
            SkipUnknown(in, s, tag);
        }
    }
}

// The number of entries a table's bytes hold, read ahead so that the dictionary is sized once. Only an
// estimate: it stops at the first field it cannot step over, and the read that follows reports it.
std::size_t CountEntries(WireCursor in) {
    std::size_t n = 0;
    std::uint32_t tag = 0;
    std::uint32_t length = 0;
    while (!in.AtLimit() && in.ReadVarint32(tag) && (tag & 7) == kDelimited && in.ReadVarint32(length) &&
           in.Skip(length))
        n += tag == Tag(1, kDelimited);
    return n;
}

template <class Table>
void ReadTable(WireCursor& in, Table& out) {
    static constexpr Schema s{Table::kTypeName, TableFieldName};
    using Row = typename Table::Row;
    out.Para.Reserve(out.Para.Count() + CountEntries(in));
    RowBlocks<Row> blocks;
    while (const std::uint32_t tag = NextTag(in, s)) {
        if (tag != Tag(1, kDelimited)) {
            SkipUnknown(in, s, tag);
            continue;
        }
        TablePair<Row> pair;
        ReadNested(in, s, tag, [&] { ReadPair(in, pair, &blocks); });
        if (!out.Para.TryAdd(pair.key, std::move(pair.value)))
            Fail(in, s, "duplicate key " + std::to_string(pair.key));
    }
}

}  // namespace

template <class T>
void Read(WireCursor& in, T& out) {
    if constexpr (requires { typename T::Row; })
        ReadTable(in, out);
    else if constexpr (requires { out.key; })
        ReadPair(in, out, static_cast<RowBlocks<typename decltype(out.value)::element_type>*>(nullptr));
    else
        ReadRow(in, out);
}

template void Read(WireCursor&, GAME_CONSTANT&);
template void Read(WireCursor&, GAME_CONSTANT_DATA&);
template void Read(WireCursor&, ITEMS&);
template void Read(WireCursor&, ITEMS_DATA&);
template void Read(WireCursor&, ITEMS_TYPE&);
template void Read(WireCursor&, ITEMS_TYPE_DATA&);
template void Read(WireCursor&, LEVEL&);
template void Read(WireCursor&, LEVEL_DATA&);
template void Read(WireCursor&, TablePair<GAME_CONSTANT_DATA>&);
template void Read(WireCursor&, TablePair<ITEMS_DATA>&);
template void Read(WireCursor&, TablePair<ITEMS_TYPE_DATA>&);
template void Read(WireCursor&, TablePair<LEVEL_DATA>&);

}  // namespace table_wire
