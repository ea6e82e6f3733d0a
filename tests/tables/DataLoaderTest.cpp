/*
 * Checks how tables get from resource files into the holders that the game reads. Test resources
 * go into a temporary root searched before the shipped ones, so a test can replace a table or
 * leave the shipped one visible. DataLoader reads and decodes afresh on each call, while the DICT_
 * holders keep their table until Reset, which is why the fixture resets them before and after
 * every test. Every log line is captured, as the tests care about which failures are reported and
 * how often.
 */
#include "tables/DataLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "WireBytes.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/testing/HeadlessWorld.h"
#include "tables/DICT_ITEMS.h"
#include "tables/DICT_LEVEL.h"
#include "tables/GAME_CONSTANT.h"
#include "tables/ITEMS_TYPE.h"

namespace {

// The bytes of a literal that holds NULs, without its terminator (a length written by hand drifts).
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

namespace fs = std::filesystem;

// A table type that no resource is shipped for.
class UNSHIPPED_TABLE : public LEVEL {
public:
    // Hides the name inherited from LEVEL; without it this type would carry the name of a shipped
    // table.
    static constexpr const char* kTypeName = "UNSHIPPED_TABLE";
};

// Each test may place resources in a resource root searched before the shipped ones; whatever it
// placed is gone afterwards, and the holders load afresh.
class TableLoading : public ::testing::Test {
protected:
    // Runs once for all tests of the fixture. The process ID in the folder name keeps test
    // programs running side by side from sharing files.
    static void SetUpTestSuite() {
        s_root = (fs::temp_directory_path() / ("huewave-tables-" + std::to_string(::getpid()))).string();
        fs::create_directories(s_root + "/Data");
        engine::AssetPaths::AddResourceRoot(s_root, /*front=*/true);
    }
    static void TearDownTestSuite() {
        // Passing an error code makes a failed removal go unnoticed instead of throwing during
        // cleanup.
        std::error_code ec;
        fs::remove_all(s_root, ec);
    }

    void SetUp() override {
        DICT_LEVEL::Reset();
        DICT_ITEMS::Reset();
        m_listener = [this](const std::string& message, const std::string&, engine::LogType type) {
            m_lines.push_back({type, message});
        };
        engine::Application::logMessageReceived.Add(m_listener);
    }
    // The listener captures this fixture, so it has to go before the fixture is destroyed.
    void TearDown() override {
        engine::Application::logMessageReceived.Remove(m_listener);
        DICT_LEVEL::Reset();
        DICT_ITEMS::Reset();
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(s_root + "/Data"))
            fs::remove(entry.path(), ec);
    }

    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before a load that follows. An existing file is overwritten.
    static void PlaceResource(const std::string& type, const std::string& bytes) {
        std::ofstream(s_root + "/Data/" + type + ".bytes", std::ios::binary) << bytes;
    }

    struct Line {
        engine::LogType type;
        std::string text;
    };
    // Declared first, so the world exists before the other members and outlives them.
    engine::testing::HeadlessWorld m_world{{.quietConsole = true}};
    std::vector<Line> m_lines;
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> m_listener;
    static inline std::string s_root;
};

// A missing table isn't reported by the loader; null is the only sign of it.
TEST_F(TableLoading, MissingResourceYieldsNoneAndLogsNothing) {
    EXPECT_EQ(DataLoader::Load<UNSHIPPED_TABLE>(), nullptr);
    EXPECT_TRUE(m_lines.empty());
}

// No bytes at all form a valid message without fields, so the result is an empty table and not
// null, unlike a missing resource.
TEST_F(TableLoading, ZeroByteResourceIsATableWithNoRows) {
    PlaceResource("LEVEL", "");
    const auto table = DataLoader::Load<LEVEL>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->Para.Empty());
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(TableLoading, UndecodableResourceLogsOneConsoleLineAndYieldsNone) {
    // Two entries under key 1 with different rows: each is well formed, but together they break
    // the rule of unique keys.
    PlaceResource("LEVEL", Hex("0A 06 08 01 12 02 08 01 0A 06 08 01 12 02 08 02"));
    EXPECT_EQ(DataLoader::Load<LEVEL>(), nullptr);
    ASSERT_EQ(m_lines.size(), 1u);
    EXPECT_EQ(m_lines[0].type, engine::LogType::Error);
    // rfind with position 0 can match only at the start, so this tests the prefix of the line.
    EXPECT_EQ(m_lines[0].text.rfind("can not Deserialize file LEVEL TableFormatError: ", 0), 0u)
        << m_lines[0].text;
    EXPECT_NE(m_lines[0].text.find("duplicate key 1"), std::string::npos) << m_lines[0].text;
}

TEST_F(TableLoading, RowUnderKeyFiveWithIdSevenIsFoundUnderFiveOnly) {
    // The entry of 10 bytes has key 5 (08 05) and a row of 6 bytes: ID 7, a zero in field 4 and
    // INIT_COUNT 3 in field 5.
    PlaceResource("ITEMS", Hex("0A 0A 08 05 12 06 08 07 20 00 28 03"));
    const auto& para = DICT_ITEMS::Para();
    ASSERT_NE(para.Find(5), nullptr);
    EXPECT_EQ(para.Find(5)->ID, 7);
    EXPECT_EQ(para.Find(5)->INIT_COUNT, 3);
    EXPECT_EQ(para.Find(7), nullptr);
}

TEST_F(TableLoading, HolderThatCannotLoadOffersAnEmptyTableOnceAndLogsAnError) {
    // The entry claims five bytes and none follow, so decoding fails. Para() still returns a
    // usable, empty dictionary, and callers need no null check for the table itself.
    PlaceResource("ITEMS", Hex("0A 05"));
    const auto& para = DICT_ITEMS::Para();
    EXPECT_TRUE(para.Empty());
    const auto mentions = [&](const std::string& part) {
        int n = 0;
        for (const Line& l : m_lines)
            n += l.type == engine::LogType::Error && l.text.find(part) != std::string::npos;
        return n;
    };
    // One failure gives two error lines: the loader's with the reason and the holder's saying that
    // the table is unavailable.
    EXPECT_EQ(mentions("can not Deserialize file ITEMS"), 1);
    EXPECT_EQ(mentions("[Brelko] table ITEMS could not be loaded"), 1);

    // Loaded once per process: the same (empty) dictionary again, without another attempt.
    PlaceResource("ITEMS", "");
    EXPECT_EQ(&DICT_ITEMS::Para(), &para);
    EXPECT_EQ(mentions("can not Deserialize file ITEMS"), 1);
}

// The reference points into the loaded table itself, not into a copy, and repeated calls give the
// same object.
TEST_F(TableLoading, HolderHandsOutTheLoadedTablesOwnDictionary) {
    auto table = std::make_shared<LEVEL>();
    DICT_LEVEL::Override(table);
    EXPECT_EQ(&DICT_LEVEL::Para(), &table->Para);
    EXPECT_EQ(&DICT_LEVEL::Para(), &DICT_LEVEL::Para());
}

TEST_F(TableLoading, ShippedLevelsChainFromTheFirstLevelInOrder) {
    const auto& para = DICT_LEVEL::Para();
    ASSERT_GE(para.Count(), 5u);
    std::int32_t expectedId = 3010101;
    std::int32_t index = 1;
    // Walks the rows in stored order and follows the chain at the same time: each NEXT_ID must be
    // the key of the row that comes next, and INDEX and the scene name must count up from 1 with
    // it.
    for (const auto& [key, row] : para) {
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(key, expectedId);
        EXPECT_EQ(row->ID, key);
        EXPECT_EQ(row->INDEX, index);
        EXPECT_EQ(row->SCENE, "Level_" + std::to_string(index));
        EXPECT_TRUE(row->NAME.has_value());
        expectedId = row->NEXT_ID;
        ++index;
    }
    // An ID of 0 ends the chain; any other value here would point to a level that isn't in the
    // table.
    EXPECT_EQ(expectedId, 0) << "the last level has no next level";
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(TableLoading, ShippedItemsHoldCoinAndDiamondWithIcons) {
    const auto& para = DICT_ITEMS::Para();
    const std::pair<std::int32_t, const char*> items[] = {{2010101, "icon_coin"}, {2010102, "icon_diamond"}};
    for (const auto& [id, icon] : items) {
        SCOPED_TRACE(id);
        const ITEMS_DATA* row = para.Find(id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->ID, id);
        EXPECT_GT(row->INIT_COUNT, 0);
        EXPECT_EQ(row->ATLAS, "UIAtlas");
        EXPECT_EQ(row->ICON, icon);
    }
    // For these two tables only loading is checked. The empty log below covers them as well.
    EXPECT_NE(DataLoader::Load<GAME_CONSTANT>(), nullptr);
    EXPECT_NE(DataLoader::Load<ITEMS_TYPE>(), nullptr);
    EXPECT_TRUE(m_lines.empty());
}

}  // namespace

TEST_F(TableLoading, DamagedResourcesYieldNoneWithAnErrorNamingTheTable) {
    // Read before anything is placed, so these are the shipped bytes; the damaged versions are
    // derived from them.
    const std::optional<std::string> level = engine::Resources::LoadBytes("Data/LEVEL");
    const std::optional<std::string> items = engine::Resources::LoadBytes("Data/ITEMS");
    // Ensures that half the size plus one is a real cut: 9 bytes, for example, would be shortened
    // to 5.
    ASSERT_TRUE(level && items && level->size() > 8);
    const std::string file = s_root + "/Data/LEVEL.bytes";
    struct Case {
        const char* what;
        std::function<void()> place;
    } cases[] = {
        {"truncated", [&] { PlaceResource("LEVEL", level->substr(0, level->size() / 2 + 1)); }},
        {"garbage", [&] { PlaceResource("LEVEL", Bytes("\xff\xff\xff\xff\x0f garbage \x00\x01")); }},
        {"another table's bytes", [&] { PlaceResource("LEVEL", *items); }},
        {"huge",
         [&] {
             // resize_file needs an existing file, so an empty one is made first and then
             // stretched to one byte over the limit.
             PlaceResource("LEVEL", "");
             fs::resize_file(file, engine::AssetFile::kMaxBytes + 1);
         }},
        {"a folder", [&] { fs::create_directories(file); }},
    };
    for (const Case& c : cases) {
        DICT_LEVEL::Reset();
        m_lines.clear();
        c.place();
        EXPECT_EQ(DataLoader::Load<LEVEL>(), nullptr) << c.what;
        // Exactly one line per failure, whether the trouble lies in the contents, the size or the
        // kind of file.
        ASSERT_EQ(m_lines.size(), 1u) << c.what;
        EXPECT_EQ(m_lines[0].type, engine::LogType::Error) << c.what;
        EXPECT_NE(m_lines[0].text.find("LEVEL"), std::string::npos) << c.what << ": " << m_lines[0].text;
        std::error_code ec;
        // The cases share one path, so it has to be free for the next: a folder can't be made
        // where a file remains. remove_all handles both.
        fs::remove_all(file, ec);
    }
}
