/*
 * Checks the JSON form of the save record in both directions. One test pins the exact text a small
 * record is written as, one reads records back and compares them with the originals, and one
 * damages a written record a member at a time and expects an error that starts with the path of
 * the bad field. All of them build on SmallRecord, and the JSON pointers of the damage cases
 * depend on its shape.
 */
#include "persistence/SaveRecordJson.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

using nlohmann::ordered_json;

// One bag item and two levels, so that pointers such as /levels/levels/1/levelID have something to
// point at. The name is left at its default, which the written text shows as "Player".
ObjPlayer SmallRecord() {
    ObjPlayer p;
    p.saveTimeStamp = "1717000000000";
    p.bag.items.emplace_back(2010101, 5);
    // The reference is used up before the next emplace_back, which may move the elements and leave
    // it dangling.
    ObjLevelRecord& a = p.levels.levels.emplace_back(3010101);
    a.score = 40;
    a.bestScore = 55;
    a.levelState = LevelState::Passed;
    p.levels.levels.emplace_back(3010102).levelState = LevelState::Unlock;
    p.levels.currentLevelID = 3010102;
    return p;
}

}  // namespace

TEST(SaveRecordJson, WritesTheStoredFieldNamesInOrder) {
    // ordered_json keeps members in the order they were added, so comparing text also fixes the
    // field order. Level states are stored as numbers: Passed as 2, Unlock as 1.
    EXPECT_EQ(
        ordered_json(SmallRecord()).dump(),
        R"({"name":"Player","saveTimeStamp":"1717000000000","bag":{"items":[{"itemID":2010101,"count":5}]},)"
        R"("levels":{"levels":[{"levelID":3010101,"score":40,"bestScore":55,"levelState":2},)"
        R"({"levelID":3010102,"score":0,"bestScore":0,"levelState":1}],"currentLevelID":3010102}})");
}

TEST(SaveRecordJson, ReadsBackWhatItWrote) {
    const ObjPlayer p = SmallRecord();
    EXPECT_EQ(ordered_json(p).get<ObjPlayer>(), p);
    // A record with nothing filled in must survive the round trip too.
    EXPECT_EQ(ordered_json(ObjPlayer{}).get<ObjPlayer>(), ObjPlayer{});
}

// Each case changes one member of a whole record: a JSON pointer and its new value, or none to
// remove the member. The error names the field.
TEST(SaveRecordJson, RecordsThatDoNotFitNameTheField) {
    // Widened before adding, since 2147483647 + 1 would overflow a 32-bit integer. Parsing the
    // text gives an unsigned JSON number, while the literal -2147483649LL gives a signed one, so
    // the range check is tried on both kinds.
    const std::string big =
        std::to_string(static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1);
    const struct {
        const char* pointer;
        // A nullptr in the table becomes a present value holding JSON null, so it overwrites the
        // member; std::nullopt is what removes it.
        std::optional<ordered_json> value;
        const char* field;
    } cases[] = {
        {"", ordered_json::array(), "record"},
        {"/name", 5, "name"},
        {"/saveTimeStamp", nullptr, "saveTimeStamp"},
        {"/bag", ordered_json::array(), "bag"},
        {"/bag/items", ordered_json::object(), "bag.items"},
        {"/bag/items/0", 3, "bag.items[0]"},
        {"/bag/items/0/itemID", "2", "bag.items[0].itemID"},
        {"/bag/items/0/count", 1.5, "bag.items[0].count"},
        {"/levels/levels/0/levelState", 3, "levels.levels[0].levelState"},
        {"/levels/levels/1/levelState", -1, "levels.levels[1].levelState"},
        {"/levels/currentLevelID", true, "levels.currentLevelID"},
        {"/levels/currentLevelID", ordered_json::parse(big), "levels.currentLevelID"},
        {"/levels/currentLevelID", -2147483649LL, "levels.currentLevelID"},
        // A record without the fields the game always writes was not written by it whole.
        {"/name", std::nullopt, "name"},
        {"/saveTimeStamp", std::nullopt, "saveTimeStamp"},
        {"/bag", std::nullopt, "bag"},
        {"/bag/items", std::nullopt, "bag.items"},
        {"/bag/items/0/count", std::nullopt, "bag.items[0].count"},
        {"/levels", std::nullopt, "levels"},
        {"/levels/levels", std::nullopt, "levels.levels"},
        {"/levels/levels/1/levelID", std::nullopt, "levels.levels[1].levelID"},
        {"/levels/levels/0/bestScore", std::nullopt, "levels.levels[0].bestScore"},
        {"/levels/currentLevelID", std::nullopt, "levels.currentLevelID"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so that one case's damage does not reach the next.
        ordered_json j = SmallRecord();
        const ordered_json::json_pointer at(c.pointer);
        // A member is erased through its parent: /bag/items/0/count erases "count" from
        // /bag/items/0. The empty pointer means the whole record and has no parent, so its case
        // has to carry a value.
        if (c.value)
            j[at] = *c.value;
        else
            j[at.parent_pointer()].erase(at.back());
        try {
            j.get<ObjPlayer>();
            ADD_FAILURE() << c.pointer << " was accepted";
        } catch (const std::invalid_argument& e) {
            // rfind from position 0 can match at the very start only, which makes this a prefix
            // test. The colon ends the path, so an error about "bag.items" does not pass for
            // "bag".
            EXPECT_EQ(std::string(e.what()).rfind(std::string(c.field) + ":", 0), 0u)
                << c.pointer << " -> " << e.what();
        }
    }
    EXPECT_THROW(ordered_json::object().get<ObjPlayer>(), std::invalid_argument) << "{} is no record";
}
