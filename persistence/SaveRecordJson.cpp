/*
 * Converts the player record to ordered JSON and back. Writing nests: the player's to_json makes
 * the library call the overloads for the bag, levels and their elements. Reading is strict and
 * goes through small helpers that carry the path of the value at hand, so the first missing,
 * mistyped or out-of-range field throws std::invalid_argument naming its place. The caller's
 * record is replaced only after the whole input has passed.
 */
#include "persistence/SaveRecordJson.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace {

using nlohmann::ordered_json;

// The text looks like "bag.items[2].count: missing". Being noreturn, it lets callers go on as if
// their check had passed.
[[noreturn]] void Bad(const std::string& path, const std::string& what) {
    throw std::invalid_argument(path + ": " + what);
}

// The member `key` of object `j`. Every field the game writes is required: a file without one was
// not written whole by it (a valid JSON `{}` is not a fresh record), so it is unreadable and the
// other copy is loaded instead.
const ordered_json& Field(const ordered_json& j, const char* key, const std::string& path) {
    // The result refers into `j` and is valid only as long as `j` is.
    auto it = j.find(key);
    if (it == j.end()) Bad(path + key, "missing");
    return *it;
}

void RequireObject(const ordered_json& j, const std::string& path) {
    if (!j.is_object()) Bad(path, std::string("expected an object, got ") + j.type_name());
}

// The record's member `key`, which must be an object.
const ordered_json& ObjectField(const ordered_json& record, const char* key) {
    const ordered_json& v = Field(record, key, "");
    RequireObject(v, key);
    return v;
}

void ReadInt(const ordered_json& j, const char* key, const std::string& path, std::int32_t& out) {
    const ordered_json* v = &Field(j, key, path);
    const std::string at = path + key;
    // A number written with a fraction, even 5.0, is no integer here and is refused.
    if (!v->is_number_integer()) Bad(at, std::string("expected an integer, got ") + v->type_name());
    // The library keeps parsed non-negative integers as unsigned, so each kind is compared in its
    // own type. Read as signed 64-bit, 18446744073709551615 would turn into -1 and slip through;
    // here it is refused, as is 3000000000, above 2147483647.
    if (v->is_number_unsigned() ? v->get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()
                                : (v->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                   v->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()))
        Bad(at, "out of the 32-bit range: " + v->dump());
    out = v->get<std::int32_t>();
}

void ReadString(const ordered_json& j, const char* key, const std::string& path, std::string& out) {
    const ordered_json* v = &Field(j, key, path);
    if (!v->is_string()) Bad(path + key, std::string("expected a text, got ") + v->type_name());
    out = v->get<std::string>();
}

// Calls `read(element, elementPath)` for each element of the array `key`.
template <class F>
void ReadArray(const ordered_json& j, const char* key, const std::string& path, F read) {
    const ordered_json* v = &Field(j, key, path);
    if (!v->is_array()) Bad(path + key, std::string("expected a list, got ") + v->type_name());
    for (std::size_t i = 0; i < v->size(); ++i) {
        // Elements count from 0, and the dot added for `read` lets it append a key directly:
        // "bag.items[0]." plus "count". An empty list makes no calls.
        const std::string at = path + key + "[" + std::to_string(i) + "]";
        RequireObject((*v)[i], at);
        read((*v)[i], at + ".");
    }
}

void ReadLevelState(const ordered_json& j, const std::string& path, LevelState& out) {
    std::int32_t n = static_cast<std::int32_t>(out);
    ReadInt(j, "levelState", path, n);
    // Checked before the cast, so no value without an enumerator, such as 3, gets into the record.
    // This relies on the states being numbered without gaps from Lock to Passed.
    if (n < static_cast<std::int32_t>(LevelState::Lock) || n > static_cast<std::int32_t>(LevelState::Passed))
        Bad(path + "levelState", "expected a level state (0, 1 or 2), got " + std::to_string(n));
    out = static_cast<LevelState>(n);
}

}  // namespace

void to_json(ordered_json& j, const ObjItem& item) {
    j = ordered_json{{"itemID", item.itemID}, {"count", item.count}};
}

void to_json(ordered_json& j, const ObjBag& bag) {
    // Explicitly an array: a default JSON value is null, and an empty bag would then be written as
    // null, which ReadArray refuses.
    ordered_json items = ordered_json::array();
    for (const ObjItem& item : bag.items)
        items.push_back(item);
    j = ordered_json{{"items", std::move(items)}};
}

void to_json(ordered_json& j, const ObjLevelRecord& level) {
    // These keys must match the ones from_json asks for, since it requires each of them. The state
    // goes out as its number.
    j = ordered_json{{"levelID", level.levelID},
                     {"score", level.score},
                     {"bestScore", level.bestScore},
                     {"levelState", static_cast<std::int32_t>(level.levelState)}};
}

void to_json(ordered_json& j, const ObjLevels& levels) {
    // An array from the start for the same reason as the bag's items.
    ordered_json list = ordered_json::array();
    for (const ObjLevelRecord& level : levels.levels)
        list.push_back(level);
    j = ordered_json{{"levels", std::move(list)}, {"currentLevelID", levels.currentLevelID}};
}

void to_json(ordered_json& j, const ObjPlayer& player) {
    j = ordered_json{{"name", player.name},
                     {"saveTimeStamp", player.saveTimeStamp},
                     {"bag", player.bag},
                     {"levels", player.levels}};
}

void from_json(const ordered_json& j, ObjPlayer& player) {
    // Filled in place of `player`, so a throw halfway leaves the caller's record as it was.
    ObjPlayer out;
    RequireObject(j, "record");
    ReadString(j, "name", "", out.name);
    ReadString(j, "saveTimeStamp", "", out.saveTimeStamp);
    const ordered_json& bag = ObjectField(j, "bag");
    ReadArray(bag, "items", "bag.", [&](const ordered_json& e, const std::string& at) {
        // The element is added first and filled through the reference; if a read throws, it goes
        // away with `out`.
        ObjItem& item = out.bag.items.emplace_back();
        ReadInt(e, "itemID", at, item.itemID);
        ReadInt(e, "count", at, item.count);
    });
    const ordered_json& levels = ObjectField(j, "levels");
    // The outer "levels" is an object holding the list "levels" and currentLevelID, so paths read
    // "levels.levels[0].score".
    ReadArray(levels, "levels", "levels.", [&](const ordered_json& e, const std::string& at) {
        ObjLevelRecord& level = out.levels.levels.emplace_back();
        ReadInt(e, "levelID", at, level.levelID);
        ReadInt(e, "score", at, level.score);
        ReadInt(e, "bestScore", at, level.bestScore);
        ReadLevelState(e, at, level.levelState);
    });
    ReadInt(levels, "currentLevelID", "levels.", out.levels.currentLevelID);
    player = std::move(out);
}
