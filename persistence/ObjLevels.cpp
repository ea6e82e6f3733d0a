/*
 * Keeps the level list in line with the level table and moves the player along it. Init adds
 * missing records; LevelPassed completes the current level, follows the table's NEXT_ID to unlock
 * the next one and asks GameSaver for a save. LevelPassed and LevelUnlock move currentLevelID only
 * to a level that has a record.
 */
#include "persistence/ObjLevels.h"

#include <unordered_set>
#include <utility>

#include "flow/GameConsts.h"
#include "foundation/Debugger.h"
#include "persistence/GameSaver.h"
#include "tables/DICT_LEVEL.h"

void ObjLevels::Init() {
    BK::Debugger::LogDebug("[Brelko] 根据levels数据表创建关卡数据");
    if (currentLevelID == 0) currentLevelID = GameConsts::LevelFirst;
    // One set of the known IDs instead of a list walk per row, so a large table stays linear.
    std::unordered_set<std::int32_t> known;
    known.reserve(levels.size() + DICT_LEVEL::Para().Count());
    for (const ObjLevelRecord& level : levels)
        known.insert(level.levelID);
    for (const auto& [key, row] : DICT_LEVEL::Para()) {
        if (!row) continue;
        BK::Debugger::Log("[Brelko] 创建关卡 id={0}", row->ID);
        if (!known.insert(row->ID).second) {
            BK::Debugger::Log("[Brelko] 创建关卡失败 已经存在 id={0}", row->ID);
            continue;
        }
        // The row supplies only the ID: a new record starts locked with zero scores, and existing
        // records keep their progress.
        levels.emplace_back(row->ID);
        BK::Debugger::Log("[Brelko] 创建关卡成功 id={0}", row->ID);
    }
}

ObjLevelRecord& ObjLevels::CreateLevel(std::int32_t id) {
    BK::Debugger::Log("[Brelko] 创建关卡 id={0}", id);
    if (ObjLevelRecord* existing = GetLevel(id)) {
        BK::Debugger::Log("[Brelko] 创建关卡失败 已经存在 id={0}", id);
        return *existing;
    }
    ObjLevelRecord& created = levels.emplace_back(id);
    BK::Debugger::Log("[Brelko] 创建关卡成功 id={0}", id);
    return created;
}

const ObjLevelRecord* ObjLevels::GetLevel(std::int32_t id) const {
    for (const ObjLevelRecord& level : levels)
        if (level.levelID == id) return &level;
    return nullptr;
}

ObjLevelRecord* ObjLevels::GetLevel(std::int32_t id) {
    return const_cast<ObjLevelRecord*>(std::as_const(*this).GetLevel(id));
}

bool ObjLevels::LevelPassed(std::int32_t score, SaveResult* saved) {
    // Set before the first return, so every path that asks for no save reports NotDue.
    if (saved) *saved = SaveResult::NotDue;
    ObjLevelRecord* current = GetLevel(currentLevelID);
    if (!current) return false;
    current->UpdateScore(score);
    current->levelState = LevelState::Passed;

    const LEVEL_DATA* row = DICT_LEVEL::Para().Find(currentLevelID);
    if (!row) {
        // A record whose level left the table has no next level: it ends like the last level, and
        // the pass reaches the file with the next save. The table, not the record, is at fault.
        BK::Debugger::LogError("[Brelko] 没有这一关 id={0}", currentLevelID);
        return true;
    }
    const std::int32_t nextID = row->NEXT_ID;
    if (nextID != 0) {
        // When the next level has no record, the current level stays where it is, but the pass is
        // still saved.
        if (ObjLevelRecord* next = GetLevel(nextID)) {
            next->levelState = LevelState::Unlock;
            currentLevelID = nextID;
        }
        // Save encodes the record before it returns, so the changes to both levels and to
        // currentLevelID must come first.
        const bool ok = GameSaver::Instance()->Save();
        if (saved) *saved = ok ? SaveResult::Saved : SaveResult::Failed;
    } else {
        // A NEXT_ID of 0 ends the chain: the level is marked passed and stays current, with no
        // save asked for here.
        BK::Debugger::Log("[Brelko] 这是最后一关 {0}", currentLevelID);
    }
    return true;
}

bool ObjLevels::LevelUnlock(std::int32_t id) {
    ObjLevelRecord* level = GetLevel(id);
    if (!level) return false;
    level->levelState = LevelState::Unlock;
    currentLevelID = id;
    return true;
}
