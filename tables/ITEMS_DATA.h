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

    bool operator==(const ITEMS_DATA&) const = default;
};
