/*
 * Exercises the player's progress record: its level list, its bag and single items. A SaveWorld
 * comes first where a test needs tables or log lines, since it supplies the level and item rows
 * and collects what is logged. Some tests then work on records they build themselves, others on
 * the one GameSaver holds, because passing a level can start a save through it. Results are
 * checked by field values, by counts of logged lines and by what reached the save file.
 */
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <chrono>
#include <limits>

#include "engine/storage/SafeFile.h"
#include "flow/EventManager.h"
#include "flow/GameConsts.h"
#include "persistence/GameSaver.h"
#include "persistence/ObjPlayer.h"
#include "persistence/SaveRecordJson.h"
#include "persistence/SaveStore.h"
#include "tests/persistence/SaveWorld.h"

namespace {

// Keeps the list's own order, so comparing the result checks where each record stands as well as
// which IDs exist.
std::vector<std::int32_t> LevelIDs(const ObjLevels& levels) {
    std::vector<std::int32_t> ids;
    for (const ObjLevelRecord& l : levels.levels)
        ids.push_back(l.levelID);
    return ids;
}

}  // namespace

TEST(ObjPlayer, NewPlayerGetsALockedRecordPerLevelRowAndTheBagFromTheItemTable) {
    // Keys differ from the rows' own IDs on purpose: new records take the row's ID.
    SaveWorld w({{3010101, 3010101, 3010102}, {5, 7, 0}, {3010102, 3010102, 5}}, {{9, 2010101, 3}});
    ObjPlayer p;
    // Taken before Init so it is a lower bound: the stamp is milliseconds since the epoch, stored
    // as decimal text, and may equal this value when both fall in the same millisecond.
    const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    p.Init();
    // The row {5, 7, 0} yields a record with ID 7, not 5, and it stays in the middle as in the
    // table.
    EXPECT_EQ(LevelIDs(p.levels), (std::vector<std::int32_t>{3010101, 7, 3010102}));
    // Equality with a record built from the ID alone shows that Init adds no score and no unlocked
    // state of its own.
    for (const ObjLevelRecord& l : p.levels.levels)
        EXPECT_EQ(l, ObjLevelRecord(l.levelID));
    EXPECT_EQ(p.levels.currentLevelID, GameConsts::LevelFirst);
    ASSERT_EQ(p.bag.items.size(), 1u);
    EXPECT_EQ(p.bag.items.front(), ObjItem(2010101, 3));
    EXPECT_GE(std::stoll(p.saveTimeStamp), before);
    EXPECT_EQ(w.Count("[Brelko] 创建关卡成功 id=7"), 1);
    EXPECT_EQ(w.Count("[Brelko] 创建背包道具成功 id=2010101"), 1);
}

TEST(ObjPlayer, InitAgainKeepsProgressAndOnlyAddsNewRows) {
    SaveWorld w;
    ObjPlayer p;
    p.Init();
    p.levels.GetLevel(3010101)->levelState = LevelState::Passed;
    p.levels.currentLevelID = 3010102;
    p.bag.GetItem(2010101)->count = 42;
    p.levels.CreateLevel(999);  // a level the tables no longer have
    // Marks the end of the log so far, so messages from the first Init and from CreateLevel(999)
    // stay out of the counts below.
    const size_t from = w.lines.size();

    SaveWorld::SetTables({{3010101, 3010101, 3010102},
                          {3010102, 3010102, 3010103},
                          {3010103, 3010103, 0},
                          {3010104, 3010104, 0}},
                         kTwoItems);
    p.Init();
    // Existing records keep their places, 999 survives without a table row, and the new 3010104
    // goes to the end rather than into table order.
    EXPECT_EQ(LevelIDs(p.levels), (std::vector<std::int32_t>{3010101, 3010102, 3010103, 999, 3010104}));
    EXPECT_EQ(p.levels.GetLevel(3010101)->levelState, LevelState::Passed);
    EXPECT_EQ(p.levels.currentLevelID, 3010102);
    EXPECT_EQ(p.bag.GetItem(2010101)->count, 42);
    int exists = 0, created = 0;
    for (const std::string& m : w.Messages(from)) {
        // rfind with position 0 can match only at the start, so this is a prefix test and the ID
        // after the prefix does not matter.
        exists += m.rfind("[Brelko] 创建关卡失败 已经存在 id=", 0) == 0 ||
                  m.rfind("[Brelko] 创建背包道具失败 已经存在 id=", 0) == 0;
        created += m.rfind("[Brelko] 创建关卡成功", 0) == 0 || m.rfind("[Brelko] 创建背包道具成功", 0) == 0;
    }
    // Three of the four level rows and both item rows already have records, giving five refusals;
    // 3010104 alone is created.
    EXPECT_EQ(exists, 3 + 2);
    EXPECT_EQ(created, 1);
}

TEST(ObjLevels, PassingTheCurrentLevelKeepsTheBestScoreUnlocksTheNextAndSavesOnce) {
    SaveWorld w;
    ObjPlayer& p = *GameSaver::Instance()->Record();
    // Set above the coming 40, so a pass that simply overwrote the best score would be noticed.
    p.levels.GetLevel(3010101)->bestScore = 55;
    ASSERT_TRUE(p.levels.LevelPassed(40));
    // The file is read at the end of the test, so the save started by LevelPassed has to finish
    // first.
    ASSERT_TRUE(GameSaver::Instance()->WaitForSaves());
    const ObjLevelRecord& passed = *p.levels.GetLevel(3010101);
    EXPECT_EQ(passed.score, 40);
    EXPECT_EQ(passed.bestScore, 55);
    EXPECT_EQ(passed.levelState, LevelState::Passed);
    EXPECT_EQ(p.levels.GetLevel(3010102)->levelState, LevelState::Unlock);
    EXPECT_EQ(p.levels.currentLevelID, 3010102);
    EXPECT_EQ(w.Count("[Brelko] 开始保存存档......"), 1);
    // Compares the whole record, so the file must already hold the new current level and the
    // unlocked state, not just the score.
    EXPECT_EQ(SaveStore::Load<ObjPlayer>(GameSaverConstant::g_identifier).value(), p);
}

// LevelPassed still returns true and marks the level as passed in both cases; only the unlocking
// and the save are left out.
TEST(ObjLevels, PassingEndsWithoutASaveWhereThereIsNoNextLevel) {
    const struct {
        const char* name;
        std::vector<LevelRow> table;
        std::int32_t current;
        const char* line;
    } cases[] = {
        {"last level", kThreeLevels, 3010103, "[Brelko] 这是最后一关 3010103"},
        {"record without a table row",
         {{3010101, 3010101, 3010102}},
         3010102,
         "[Brelko] 没有这一关 id=3010102"},
    };
    for (const auto& c : cases) {
        SaveWorld w;
        ObjPlayer& p = *GameSaver::Instance()->Record();
        // The tables change only after the record was obtained. In the second case that leaves a
        // record for 3010102 while the table has just the row for 3010101.
        SaveWorld::SetTables(c.table, kTwoItems);
        p.levels.currentLevelID = c.current;
        ASSERT_TRUE(p.levels.LevelPassed(10)) << c.name;
        EXPECT_EQ(p.levels.GetLevel(c.current)->levelState, LevelState::Passed) << c.name;
        EXPECT_EQ(p.levels.currentLevelID, c.current) << c.name;
        EXPECT_EQ(w.Count(c.line), 1) << c.name;
        EXPECT_EQ(w.Count("[Brelko] 开始保存存档"), 0) << c.name;
        EXPECT_FALSE(engine::SafeFile::Exists(w.MainPath())) << c.name;
    }
}

TEST(ObjLevels, PassingWithoutARecordForTheNextLevelKeepsTheCurrentAndSaves) {
    // The only row names 3010199 as the next level, but no row creates a record for it. Unlocking
    // therefore fails and the current level stays, yet the pass itself is still saved, unlike at
    // the last level.
    SaveWorld w({{3010101, 3010101, 3010199}});
    ObjPlayer& p = *GameSaver::Instance()->Record();
    ASSERT_TRUE(p.levels.LevelPassed(1));
    EXPECT_EQ(p.levels.currentLevelID, 3010101);
    EXPECT_EQ(w.Count("[Brelko] 开始保存存档"), 1);
}

TEST(ObjLevels, PassingAndUnlockingALevelWithoutARecordChangeNothing) {
    SaveWorld w;
    ObjPlayer& p = *GameSaver::Instance()->Record();
    // A full copy, so the comparison below catches a change in any compared field, not only in the
    // levels.
    const ObjPlayer before = p;
    p.levels.currentLevelID = 42;
    EXPECT_FALSE(p.levels.LevelPassed(10));
    // The test itself moved the current level to 42, so it must be put back before the records are
    // compared.
    p.levels.currentLevelID = before.levels.currentLevelID;
    EXPECT_FALSE(p.levels.LevelUnlock(42));
    EXPECT_EQ(p, before);
    EXPECT_EQ(w.Count("[Brelko] 开始保存存档"), 0);

    // Unlocking also makes the level current, even though 3010102 before it was never passed.
    // Saving is left to the caller.
    EXPECT_TRUE(p.levels.LevelUnlock(3010103));
    EXPECT_EQ(p.levels.GetLevel(3010103)->levelState, LevelState::Unlock);
    EXPECT_EQ(p.levels.currentLevelID, 3010103);
    EXPECT_EQ(w.Count("[Brelko] 开始保存存档"), 0) << "unlocking does not save";
}

TEST(ObjLevels, CreateLevelReturnsTheExistingRecordUnchanged) {
    SaveWorld w;
    ObjLevels levels;
    levels.CreateLevel(1).score = 9;
    ObjLevelRecord& again = levels.CreateLevel(1);
    EXPECT_EQ(again.score, 9);
    // Compares addresses: the second call must hand back the stored record itself, because a
    // caller's changes to a copy would be lost.
    EXPECT_EQ(&again, levels.GetLevel(1));
    EXPECT_EQ(levels.levels.size(), 1u);
    EXPECT_EQ(w.Count("[Brelko] 创建关卡失败 已经存在 id=1"), 1);
    EXPECT_EQ(levels.GetLevel(2), nullptr);
}

TEST(ObjBag, ItemsStayPutWhileOthersAreCreatedAndRemoved) {
    SaveWorld w;
    ObjBag bag;
    bag.CreateItem(1, 10);
    // This pointer is held while 48 more items are created and one is removed. Storage that moves
    // its elements on growth or removal would leave it dangling.
    ObjItem* first = bag.GetItem(1);
    for (int id = 2; id < 50; ++id)
        bag.CreateItem(id, 0);
    // Item 1 exists, so this is refused with a log line and the 99 is dropped; it is neither added
    // to the 10 nor put in its place.
    bag.CreateItem(1, 99);
    bag.RemoveItem(2);
    bag.RemoveItem(2);
    EXPECT_EQ(first, bag.GetItem(1));
    EXPECT_EQ(first->count, 10) << "an existing item keeps its count";
    EXPECT_EQ(bag.GetItem(2), nullptr);
    EXPECT_EQ(w.Count("[Brelko] 创建背包道具失败 已经存在 id=1"), 1);
    EXPECT_EQ(w.Count("[Brelko] 删除背包道具成功 id=2"), 1);
    EXPECT_EQ(w.Count("[Brelko] 删除背包道具失败 id=2"), 1);
}

TEST(ObjItem, EnoughAndEmptyFollowTheCount) {
    // Enough means the count is above zero and at least the need. So 0 is not enough even for a
    // need of 0 or -1, and -2 is not enough for -5 although it is larger. Empty covers zero and
    // negative counts alike.
    const struct {
        std::int32_t count, need;
        bool enough, empty;
    } cases[] = {{0, 0, false, true},  {0, -1, false, true},  {3, 3, true, false},
                 {3, 4, false, false}, {-2, -5, false, true}, {1, 0, true, false}};
    for (const auto& c : cases) {
        const ObjItem item(1, c.count);
        EXPECT_EQ(item.IsEnough(c.need), c.enough) << c.count << " need " << c.need;
        EXPECT_EQ(item.IsEmpty(), c.empty) << c.count;
    }
}

TEST(ObjItem, AddAndReduceAnnounceTheNewCountAndTheAmount) {
    SaveWorld w;
    std::vector<std::array<int, 3>> events;  // key, new count, amount
    const EventHandle record([&](IEvent& e) {
        // any_cast needs the exact type, so both parameters must be sent as int; another integer
        // type would throw here.
        events.push_back({e.GetKey(), std::any_cast<int>(e.GetParam1()), std::any_cast<int>(e.GetParam2())});
        return true;
    });
    EventManager::Instance()->AddListener(EEventType::Logic_AddItem, record);
    EventManager::Instance()->AddListener(EEventType::Logic_ReduceItem, record);
    const int add = static_cast<int>(EEventType::Logic_AddItem),
              reduce = static_cast<int>(EEventType::Logic_ReduceItem);

    ObjItem item(2010101, 3);
    item.Reduce(5);
    EXPECT_EQ(item.count, 3) << "not enough: nothing happens";
    EXPECT_TRUE(events.empty());
    item.Reduce(3);
    item.Add(2);
    item.Add(-5);
    // From 3, Reduce(3) leaves 0, Add(2) gives 2 and Add(-5) gives -3. A negative Add is still
    // announced as an add with its signed amount, and it may take the count below zero, which
    // Reduce(5) was refused for.
    EXPECT_EQ(events, (std::vector<std::array<int, 3>>{{reduce, 0, 3}, {add, 2, 2}, {add, -3, -5}}));
}

TEST(ObjItem, CountsStopAtTheIntegerLimitsInsteadOfWrapping) {
    SaveWorld w;
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    // kMax - 1 + 5 does not fit in an int, and signed overflow is undefined in C++, so the sum has
    // to be limited before it is stored.
    ObjItem rich(1, kMax - 1);
    rich.Add(5);
    EXPECT_EQ(rich.count, kMax);
    ObjItem poor(1, kMin + 1);
    poor.Add(-5);
    EXPECT_EQ(poor.count, kMin);
    // Taking -1 from kMax would give kMax + 1, so Reduce needs the upper limit as well as Add.
    ObjItem refund(1, kMax);
    refund.Reduce(-1);  // taking a negative amount gives it
    EXPECT_EQ(refund.count, kMax);
}
