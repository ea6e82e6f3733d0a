#pragma once
// Design constants by ID. Defined for designers and tools; nothing in the game loads it.
// Shipped as the resource Data/GAME_CONSTANT and read by DataLoader::Load<GAME_CONSTANT>().
#include "tables/GAME_CONSTANT_DATA.h"
#include "tables/TableDictionary.h"
#include "tables/TableMessage.h"

class GAME_CONSTANT : public TableMessage {
public:
    static constexpr const char* kTypeName = "GAME_CONSTANT";
    using Row = GAME_CONSTANT_DATA;

    TableDictionary<GAME_CONSTANT_DATA> Para;  // row key to row, in resource order

    bool operator==(const GAME_CONSTANT&) const = default;
};
