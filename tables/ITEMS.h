#pragma once
// The item table, ID to ITEMS_DATA. Loaded once through DICT_ITEMS; read by the item manager and new bags.
// Shipped as the resource Data/ITEMS and read by DataLoader::Load<ITEMS>().
#include "tables/ITEMS_DATA.h"
#include "tables/TableDictionary.h"
#include "tables/TableMessage.h"

class ITEMS : public TableMessage {
public:
    static constexpr const char* kTypeName = "ITEMS";
    using Row = ITEMS_DATA;

    TableDictionary<ITEMS_DATA> Para;  // row key to row, in resource order

    bool operator==(const ITEMS&) const = default;
};
