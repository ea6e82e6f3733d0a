#pragma once
// One item type: a row of the ITEMS_TYPE table, which designers keep beside ITEMS; the game loads none.
#include <cstdint>
#include <optional>
#include <string>

#include "tables/TableMessage.h"

class ITEMS_TYPE_DATA : public TableMessage {
public:
    static constexpr const char* kTypeName = "ITEMS_TYPE_DATA";

    std::int32_t ID = 0;
    std::optional<std::string> NAME;
    std::optional<std::string> DESCRIPTION;
    std::optional<std::string> ATLAS;
    std::optional<std::string> ICON;
    std::optional<std::string> COMMENT;

    bool operator==(const ITEMS_TYPE_DATA&) const = default;
};
