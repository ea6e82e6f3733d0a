#pragma once
// The root of the saved progress: GameSaver loads one per app run and every reader of progress
// changes that same object in place; GameSaverStorage writes it whole.
#include <string>

#include "persistence/ObjBag.h"
#include "persistence/ObjBase.h"
#include "persistence/ObjLevels.h"

class ObjPlayer : public ObjBase {
public:
    std::string name = "Player";
    std::string saveTimeStamp = "0";  // milliseconds since 1970-01-01 UTC, decimal text
    ObjBag bag;
    ObjLevels levels;

    // Stamps the time and adds what the tables have that the record lacks; runs after every load.
    void Init();

    bool operator==(const ObjPlayer&) const = default;
};
