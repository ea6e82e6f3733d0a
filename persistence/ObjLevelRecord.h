#pragma once
// Progress of one level: last and best score and whether it is locked, unlocked or passed.
#include <cstdint>

#include "persistence/LevelState.h"

class ObjLevelRecord {
public:
    std::int32_t levelID = 0;  // an ID of the level table
    std::int32_t score = 0;
    std::int32_t bestScore = 0;
    LevelState levelState = LevelState::Lock;

    ObjLevelRecord() = default;
    explicit ObjLevelRecord(std::int32_t id) : levelID(id) {}

    void UpdateScore(std::int32_t score);

    bool operator==(const ObjLevelRecord&) const = default;
};
