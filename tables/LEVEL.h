#pragma once
// The level table, ID to LEVEL_DATA. Loaded once through DICT_LEVEL; read by the level manager, the save
// records and the debug level list. Shipped as the resource Data/LEVEL and read by DataLoader::Load<LEVEL>().
#include "tables/LEVEL_DATA.h"
#include "tables/TableDictionary.h"
#include "tables/TableMessage.h"

class LEVEL : public TableMessage {
public:
    static constexpr const char* kTypeName = "LEVEL";
    using Row = LEVEL_DATA;

    TableDictionary<LEVEL_DATA> Para;  // row key to row, in resource order

    bool operator==(const LEVEL&) const = default;
};
