/*
 * Converts the four configuration tables between JSON text and the bytes of BrelkoDataSerializer.
 * Both directions choose a pair of template functions by table name, go through a typed table
 * object and walk its columns with the row's own VisitFields, so no second column list is kept
 * here. Encoding parses the text, checks every entry and its key, fills the dictionary in entry
 * order and hands the table to the codec; decoding runs the same path backwards. Faults found in
 * the JSON become TableJsonError, placed by row, key and field as far as these are known.
 */
#include "tables/TableJson.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <type_traits>
#include <unordered_map>
#include "engine/compat/CharConv.h"

#include "tables/BrelkoDataSerializer.h"
#include "tables/GAME_CONSTANT.h"
#include "tables/ITEMS.h"
#include "tables/ITEMS_TYPE.h"
#include "tables/LEVEL.h"

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Each column of the row as v(name, member), in the row's own column order.
template <class Row, class V>
void VisitColumns(Row& row, V&& v) {
    std::remove_const_t<Row>::VisitFields([&](int, const char* name, auto member) { v(name, row.*member); });
}

// ---- JSON to table -------------------------------------------------------------------------------

std::string Shown(const Json& j) {
    std::string text = j.dump();
    // Error texts stay short: a dump of 41 bytes or more is cut to 37 plus the three dots, 40 in
    // all.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Where a value sits, for the error text: rows[2] (key 3010103) "NEXT_ID".
struct Place {
    std::size_t row = 0;
    std::optional<std::int32_t> key;
    std::string field;

    // Being noreturn lets the parsers below end on a failure without a return value. A full text
    // reads: rows[2] (key 3010103) field "NEXT_ID": expected a 32-bit integer, got "x".
    [[noreturn]] void Fail(const std::string& what) const {
        std::string at = "rows[" + std::to_string(row) + "]";
        if (key) at += " (key " + std::to_string(*key) + ")";
        if (!field.empty()) at += " field \"" + field + "\"";
        throw TableJsonError(at + ": " + what);
    }
};

// The JSON library stores parsed non-negative integers as unsigned and negative ones as signed, so
// the range check runs in the matching 64-bit type before narrowing: 2147483648 fails in the first
// branch, -2147483648 passes in the second. A number written as 3.0 is a float to the library and
// gets the last message.
std::int32_t ParseInt32(const Json& j, const Place& at) {
    if (j.is_number_integer()) {
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return static_cast<std::int32_t>(v);
        } else {
            const auto v = j.get<std::int64_t>();
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(v);
        }
        at.Fail("value " + Shown(j) + " is outside the 32-bit integer range");
    }
    at.Fail("expected a 32-bit integer, got " + Shown(j));
}

// Accepts numbers and the three texts that FloatJson writes for values JSON has no number for. Any
// other text falls through to the last failure.
float ParseFloat(const Json& j, const Place& at) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    } else if (j.is_number()) {
        const double d = j.get<double>();
        const float f = static_cast<float>(d);
        // A number too large for a float, such as 1e39, is refused rather than stored as infinity,
        // which must be spelled as text.
        if (std::isfinite(f)) return f;
        at.Fail("value " + Shown(j) + " is outside the float range");
    }
    at.Fail("expected a number (or \"NaN\", \"Infinity\", \"-Infinity\"), got " + Shown(j));
}

std::string ParseText(const Json& j, const Place& at) {
    if (!j.is_string()) at.Fail("expected text, got " + Shown(j));
    return j.get<std::string>();
}

// Takes the place by value, so the index added to the field name never reaches the caller's copy.
template <class T, class F>
std::vector<T> ParseArray(const Json& j, Place at, F&& element) {
    if (!j.is_array()) at.Fail("expected an array, got " + Shown(j));
    std::vector<T> out;
    out.reserve(j.size());
    // The bare name is kept because at.field is rewritten for every element: INT_ARRAY[0], then
    // INT_ARRAY[1], not INT_ARRAY[0][1].
    const std::string field = at.field;
    for (std::size_t i = 0; i < j.size(); ++i) {
        at.field = field + "[" + std::to_string(i) + "]";
        out.push_back(element(j[i], at));
    }
    return out;
}

// Reads one member of a row object into its field.
struct FieldParser {
    const Json& object;
    // A copy of the entry's place; the field names set here while parsing do not show up in errors
    // EncodeTable raises later.
    Place at;

    template <class T>
    void operator()(const char* name, T& member) {
        auto it = object.find(name);
        // A column left out keeps the default its row class gives it, such as 0 or an empty list.
        if (it == object.end()) return;
        at.field = name;
        const Json& j = *it;
        if constexpr (std::is_same_v<T, std::int32_t>) {
            member = ParseInt32(j, at);
        } else if constexpr (std::is_same_v<T, float>) {
            member = ParseFloat(j, at);
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            // null reads as an absent string, the same as leaving the member out
            if (j.is_null())
                member.reset();
            else
                member = ParseText(j, at);
        } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
            member = ParseArray<std::int32_t>(j, at, ParseInt32);
        } else if constexpr (std::is_same_v<T, std::vector<float>>) {
            member = ParseArray<float>(j, at, ParseFloat);
        } else {
            // A column of a new type stops the build here until a parser for it is added above.
            static_assert(std::is_same_v<T, std::vector<std::string>>);
            member = ParseArray<std::string>(j, at, ParseText);
        }
    }
};

// The accepted member names of a row, collected once per row type from VisitFields, so a new
// column is accepted without a change here.
template <class Row>
const std::set<std::string>& FieldNames() {
    static const std::set<std::string> s_names = [] {
        std::set<std::string> names;
        Row::VisitFields([&](int, const char* name, auto) { names.insert(name); });
        return names;
    }();
    return s_names;
}

template <class Table>
std::string EncodeTable(const Json& root) {
    using Row = typename Table::Row;
    if (!root.is_object()) throw TableJsonError("expected an object {\"rows\": [...]} at the top level");
    for (const auto& [name, value] : root.items())
        if (name != "rows") throw TableJsonError("unknown top-level member \"" + name + "\" (only \"rows\")");
    auto rows = root.find("rows");
    if (rows == root.end()) throw TableJsonError("missing \"rows\"");
    if (!rows->is_array()) throw TableJsonError("\"rows\" must be an array");

    Table table;
    table.Para.Reserve(rows->size());
    std::unordered_map<std::int32_t, std::size_t> rowOfKey;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const Json& object = (*rows)[i];
        Place at{i, std::nullopt, {}};
        if (!object.is_object()) at.Fail("expected an object, got " + Shown(object));
        // The key is read before the fields so that their errors can name it. The field name is
        // set only for this parse and cleared again, or later errors of the entry would blame
        // "key".
        if (auto k = object.find("key"); k != object.end()) {
            at.field = "key";
            at.key = ParseInt32(*k, at);
            at.field.clear();
        }
        // Tells an entry with columns from one holding just a key. {"key": 5} is stored as key 5
        // with no row, while {"key": 5, "ID": 0} gets a row object.
        bool hasRow = false;
        for (const auto& [name, value] : object.items()) {
            if (name == "key") continue;
            if (!FieldNames<Row>().count(name))
                at.Fail("unknown field \"" + name + "\" for " + Row::kTypeName);
            hasRow = true;
        }
        std::shared_ptr<Row> row;
        if (hasRow) {
            row = std::make_shared<Row>();
            VisitColumns(*row, FieldParser{object, at});
            // An explicit key wins and may differ from ID, which stays in the row as written.
            // Without one the ID serves as key, and it must really be in the text: an omitted ID
            // would leave row->ID at 0 and file the row under key 0.
            if (!at.key) {
                if (!object.contains("ID")) at.Fail("needs a \"key\" or an \"ID\"");
                at.key = row->ID;
            }
        } else if (!at.key) {
            at.Fail("an empty entry needs a \"key\"");
        }
        // Remembers which entry first took a key, so a duplicate is reported with both positions:
        // if rows[0] and rows[3] use key 7, the error stands at rows[3] and points to rows[0].
        // After this check the Add below cannot meet a present key.
        const auto [first, fresh] = rowOfKey.try_emplace(*at.key, i);
        if (!fresh)
            at.Fail("key " + std::to_string(*at.key) + " is already used by rows[" +
                    std::to_string(first->second) + "]");
        table.Para.Add(*at.key, std::move(row));
    }
    return BrelkoDataSerializer().Encode(table);
}

// ---- table to JSON -------------------------------------------------------------------------------

OrderedJson FloatJson(float f) {
    // JSON has no number for these values, so they go out as the texts ParseFloat reads back.
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    // The float's own shortest text, so that 0.1f shows as 0.1 and not as its double expansion.
    char buf[32];
    const auto end = engine::compat::to_chars(buf, buf + sizeof buf, f).ptr;
    // The characters end at `end` with no terminator, which strtod needs, hence the std::string.
    return std::strtod(std::string(buf, end).c_str(), nullptr);
}

// Writes one column into the entry's object. Numbers and lists are written even when 0 or empty,
// so a present row always shows at least its ID and is not read back as a key without a row.
struct FieldPrinter {
    OrderedJson& object;

    template <class T>
    void operator()(const char* name, const T& member) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            object[name] = member;
        } else if constexpr (std::is_same_v<T, float>) {
            object[name] = FloatJson(member);
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            // An absent string is left out, while an empty one is written as "", so the two stay
            // distinct on the way back.
            if (member) object[name] = *member;
        } else if constexpr (std::is_same_v<T, std::vector<float>>) {
            OrderedJson list = OrderedJson::array();
            for (float f : member)
                list.push_back(FloatJson(f));
            object[name] = std::move(list);
        } else {
            object[name] = member;
        }
    }
};

// Malformed bytes leave as the codec's TableFormatError, not as TableJsonError. The ordered JSON
// type keeps insertion order, which puts "key" first and the columns in VisitFields order.
template <class Table>
std::string DecodeTable(std::string_view bytes) {
    const std::shared_ptr<Table> table = BrelkoDataSerializer().Decode<Table>(bytes);
    OrderedJson rows = OrderedJson::array();
    for (const auto& [key, row] : table->Para) {
        OrderedJson object = OrderedJson::object();
        object["key"] = key;
        if (row) VisitColumns(*row, FieldPrinter{object});
        rows.push_back(std::move(object));
    }
    OrderedJson root = OrderedJson::object();
    root["rows"] = std::move(rows);
    return root.dump(2) + "\n";
}

struct TableCodec {
    std::string (*encode)(const Json&);
    std::string (*decode)(std::string_view);
};

// A new table needs an entry in this map and its name in TableNames(), which feeds IsTable and the
// error text below.
const TableCodec& CodecFor(const std::string& table) {
    static const std::unordered_map<std::string, TableCodec> s_codecs{
        {"GAME_CONSTANT", {EncodeTable<GAME_CONSTANT>, DecodeTable<GAME_CONSTANT>}},
        {"ITEMS", {EncodeTable<ITEMS>, DecodeTable<ITEMS>}},
        {"ITEMS_TYPE", {EncodeTable<ITEMS_TYPE>, DecodeTable<ITEMS_TYPE>}},
        {"LEVEL", {EncodeTable<LEVEL>, DecodeTable<LEVEL>}},
    };
    auto it = s_codecs.find(table);
    if (it == s_codecs.end()) {
        std::string known;
        for (const std::string& name : TableJson::TableNames())
            known += (known.empty() ? "" : ", ") + name;
        throw TableJsonError("unknown table \"" + table + "\" (known: " + known + ")");
    }
    return it->second;
}

}  // namespace

const std::vector<std::string>& TableJson::TableNames() {
    static const std::vector<std::string> s_names{"GAME_CONSTANT", "ITEMS", "ITEMS_TYPE", "LEVEL"};
    return s_names;
}

bool TableJson::IsTable(const std::string& name) {
    for (const std::string& n : TableNames())
        if (n == name) return true;
    return false;
}

std::string TableJson::Encode(const std::string& table, const std::string& jsonText) {
    // The table name is checked before the text is parsed, so an unknown table is reported even
    // when the JSON is broken too.
    const TableCodec& codec = CodecFor(table);
    Json root;
    try {
        // Comments in the text are skipped, and as the table has no place for them, Decode cannot
        // bring them back.
        root = Json::parse(jsonText, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        throw TableJsonError(std::string("not valid JSON: ") + e.what());
    }
    return codec.encode(root);
}

std::string TableJson::Decode(const std::string& table, std::string_view bytes) {
    return CodecFor(table).decode(bytes);
}
