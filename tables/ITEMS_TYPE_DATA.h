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

    // The columns: wire field number, name, member. Reading, writing, the JSON form and the field
    // names in errors all follow this list, so a new column is a member above and a line here.
    template <class V>
    static constexpr void VisitFields(V&& v) {
        v(1, "ID", &ITEMS_TYPE_DATA::ID);
        v(2, "NAME", &ITEMS_TYPE_DATA::NAME);
        v(3, "DESCRIPTION", &ITEMS_TYPE_DATA::DESCRIPTION);
        v(4, "ATLAS", &ITEMS_TYPE_DATA::ATLAS);
        v(5, "ICON", &ITEMS_TYPE_DATA::ICON);
        v(6, "COMMENT", &ITEMS_TYPE_DATA::COMMENT);
    }

    bool operator==(const ITEMS_TYPE_DATA&) const = default;
};
