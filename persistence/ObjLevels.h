#pragma once
// Level progress: one record per level-table row, in table order, and the current level. The win
// panel passes levels through LevelPassed, which saves when a next level exists.
#include <cstdint>
#include <list>

#include "persistence/ObjLevelRecord.h"
#include "persistence/SaveResult.h"

class ObjLevels {
public:
    // A list so that a record found by GetLevel stays valid when later levels are created.
    std::list<ObjLevelRecord> levels;
    std::int32_t currentLevelID = 0;  // 0: none yet

    // Makes the first level current if none is, and creates a record for every new level-table row.
    void Init();
    // Adds a record for `id` unless one exists; returns the new or the existing one.
    ObjLevelRecord& CreateLevel(std::int32_t id);
    ObjLevelRecord* GetLevel(std::int32_t id);
    const ObjLevelRecord* GetLevel(std::int32_t id) const;
    // Completes the current level with `score`, unlocks its next level and saves; false when the
    // current level has no record. `saved` (if given) says what became of the save.
    bool LevelPassed(std::int32_t score, SaveResult* saved = nullptr);
    // Unlocks `id` and makes it current; false (and no change) when it has no record.
    bool LevelUnlock(std::int32_t id);

    bool operator==(const ObjLevels&) const = default;
};
