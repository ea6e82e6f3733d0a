/*
 * Pins down how an ObjPlayer is turned into JSON and back. A small record is written and compared
 * as text, then read back and compared as an object. Hand-written JSON covers the reading side
 * alone: absent fields fall back to a new record's values, while a field of the wrong type or
 * range is refused with an error that begins with its path.
 */
#include "persistence/SaveRecordJson.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using nlohmann::ordered_json;

// Mixes set and untouched fields: the second level keeps zero scores, so the expected text shows
// that default values are written out too.
ObjPlayer SmallRecord() {
    ObjPlayer p;
    p.saveTimeStamp = "1717000000000";
    p.bag.items.emplace_back(2010101, 5);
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
    // ordered_json keeps insertion order, so comparing the dumped text fixes the field order as
    // well as the names. Level states are stored as numbers: Passed as 2, Unlock as 1.
    EXPECT_EQ(
        ordered_json(SmallRecord()).dump(),
        R"({"name":"Player","saveTimeStamp":"1717000000000","bag":{"items":[{"itemID":2010101,"count":5}]},)"
        R"("levels":{"levels":[{"levelID":3010101,"score":40,"bestScore":55,"levelState":2},)"
        R"({"levelID":3010102,"score":0,"bestScore":0,"levelState":1}],"currentLevelID":3010102}})");
}

TEST(SaveRecordJson, ReadsBackWhatItWrote) {
    const ObjPlayer p = SmallRecord();
    EXPECT_EQ(ordered_json(p).get<ObjPlayer>(), p);
    // A new record has to survive the round trip too, with nothing set beyond its defaults.
    EXPECT_EQ(ordered_json(ObjPlayer{}).get<ObjPlayer>(), ObjPlayer{});
}

TEST(SaveRecordJson, MissingFieldsKeepTheirNewRecordValues) {
    // Fields are missing at each depth here: the name at the top, the item list inside the bag,
    // and everything but the ID in the level.
    const ObjPlayer p =
        ordered_json::parse(R"({"levels":{"levels":[{"levelID":7}]},"bag":{}})").get<ObjPlayer>();
    EXPECT_EQ(p.name, "Player");
    EXPECT_EQ(p.saveTimeStamp, "0");
    EXPECT_TRUE(p.bag.items.empty());
    ASSERT_EQ(p.levels.levels.size(), 1u);
    EXPECT_EQ(p.levels.levels.front(), ObjLevelRecord(7));
    EXPECT_EQ(p.levels.currentLevelID, 0);
}

TEST(SaveRecordJson, RecordsThatDoNotFitNameTheField) {
    // Widened to long long before adding 1, since the sum 2147483648 does not fit in an int32.
    const std::string big =
        std::to_string(static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1);
    // List entries are named by a zero-based index: the entry with itemID "2" follows a valid one,
    // so its path says items[1]. A fraction such as 1.5 is refused, not cut to 1.
    const struct {
        const char* json;
        const char* field;
    } cases[] = {
        {R"([])", "record"},
        {R"({"name":5})", "name"},
        {R"({"saveTimeStamp":null})", "saveTimeStamp"},
        {R"({"bag":[]})", "bag"},
        {R"({"bag":{"items":{}}})", "bag.items"},
        {R"({"bag":{"items":[3]}})", "bag.items[0]"},
        {R"({"bag":{"items":[{"itemID":1},{"itemID":"2"}]}})", "bag.items[1].itemID"},
        {R"({"bag":{"items":[{"count":1.5}]}})", "bag.items[0].count"},
        {R"({"levels":{"levels":[{"levelState":3}]}})", "levels.levels[0].levelState"},
        {R"({"levels":{"levels":[{"levelState":-1}]}})", "levels.levels[0].levelState"},
        {R"({"levels":{"currentLevelID":true}})", "levels.currentLevelID"},
    };
    for (const auto& c : cases) {
        try {
            ordered_json::parse(c.json).get<ObjPlayer>();
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const std::invalid_argument& e) {
            // The colon ends the path, so an error about bag.items would not pass for one about
            // bag.
            EXPECT_EQ(std::string(e.what()).rfind(std::string(c.field) + ":", 0), 0u)
                << c.json << " -> " << e.what();
        }
    }
    // The two values lie one step outside the int32 range on either side; they must be refused,
    // not wrapped.
    for (const std::string& n : {big, std::string("-2147483649")}) {
        EXPECT_THROW(ordered_json::parse(R"({"levels":{"currentLevelID":)" + n + "}}").get<ObjPlayer>(),
                     std::invalid_argument)
            << n;
    }
}
