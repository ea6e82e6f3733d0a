#pragma once
// Item types by ID. Defined for designers and tools; nothing in the game loads it.
// Shipped as the resource Data/ITEMS_TYPE and read by DataLoader::Load<ITEMS_TYPE>().
#include "tables/ITEMS_TYPE_DATA.h"
#include "tables/TableDictionary.h"
#include "tables/TableMessage.h"

class ITEMS_TYPE : public TableMessage {
public:
    static constexpr const char* kTypeName = "ITEMS_TYPE";
    using Row = ITEMS_TYPE_DATA;

    TableDictionary<ITEMS_TYPE_DATA> Para;  // row key to row, in resource order

    bool operator==(const ITEMS_TYPE&) const = default;
};
