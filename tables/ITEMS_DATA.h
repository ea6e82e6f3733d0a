#pragma once
// One kind of item the player can hold (coin, diamond ...): a row of the ITEMS table. The bag of a new
// save gets INIT_COUNT of it; the resource panel shows ICON from the sprite atlas ATLAS.
#include <cstdint>
#include <optional>
#include <string>

#include "tables/TableMessage.h"

class ITEMS_DATA : public TableMessage {
public:
    static constexpr const char* kTypeName = "ITEMS_DATA";

    std::int32_t ID = 0;
    std::optional<std::string> NAME;
    std::optional<std::string> DESCRIPTION;
    std::int32_t TYPE = 0;  // item type number, not read by the game
    std::int32_t INIT_COUNT = 0;
    std::optional<std::string> ATLAS;  // sprite atlas resource holding the icon
    std::optional<std::string> ICON;   // sprite name within ATLAS
    std::optional<std::string> COMMENT;

    // The columns: wire field number, name, member. Reading, writing, the JSON form and the field
    // names in errors all follow this list, so a new column is a member above and a line here.
    template <class V>
    static constexpr void VisitFields(V&& v) {
        v(1, "ID", &ITEMS_DATA::ID);
        v(2, "NAME", &ITEMS_DATA::NAME);
        v(3, "DESCRIPTION", &ITEMS_DATA::DESCRIPTION);
        v(4, "TYPE", &ITEMS_DATA::TYPE);
        v(5, "INIT_COUNT", &ITEMS_DATA::INIT_COUNT);
        v(6, "ATLAS", &ITEMS_DATA::ATLAS);
        v(7, "ICON", &ITEMS_DATA::ICON);
        v(8, "COMMENT", &ITEMS_DATA::COMMENT);
    }

    bool operator==(const ITEMS_DATA&) const = default;
};
