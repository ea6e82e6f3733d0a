#pragma once
// One named design constant of the GAME_CONSTANT table: a value of each kind and a list of each kind.
// Defined with its wire format for designers; the game itself loads no constant table.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tables/TableMessage.h"

class GAME_CONSTANT_DATA : public TableMessage {
public:
    static constexpr const char* kTypeName = "GAME_CONSTANT_DATA";

    std::int32_t ID = 0;
    std::optional<std::string> DESCRIPTION;
    std::int32_t INT_VALUE = 0;
    float FLOAT_VALUE = 0.0f;
    std::optional<std::string> STRING_VALUE;
    // The lists are never absent: a row read without them holds empty ones.
    std::vector<std::int32_t> INT_ARRAY;
    std::vector<float> FLOAT_ARRAY;
    std::vector<std::string> STRING_ARRAY;

    // The columns: wire field number, name, member. Reading, writing, the JSON form and the field
    // names in errors all follow this list, so a new column is a member above and a line here.
    template <class V>
    static constexpr void VisitFields(V&& v) {
        v(1, "ID", &GAME_CONSTANT_DATA::ID);
        v(2, "DESCRIPTION", &GAME_CONSTANT_DATA::DESCRIPTION);
        v(3, "INT_VALUE", &GAME_CONSTANT_DATA::INT_VALUE);
        v(4, "FLOAT_VALUE", &GAME_CONSTANT_DATA::FLOAT_VALUE);
        v(5, "STRING_VALUE", &GAME_CONSTANT_DATA::STRING_VALUE);
        v(6, "INT_ARRAY", &GAME_CONSTANT_DATA::INT_ARRAY);
        v(7, "FLOAT_ARRAY", &GAME_CONSTANT_DATA::FLOAT_ARRAY);
        v(8, "STRING_ARRAY", &GAME_CONSTANT_DATA::STRING_ARRAY);
    }

    bool operator==(const GAME_CONSTANT_DATA&) const = default;
};
