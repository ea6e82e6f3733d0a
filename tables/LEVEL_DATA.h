#pragma once
// One level: a row of the LEVEL table. The level manager loads SCENE and reports NAME and INDEX; the
// save records chain levels through NEXT_ID (0 on the last level).
#include <cstdint>
#include <optional>
#include <string>

#include "tables/TableMessage.h"

class LEVEL_DATA : public TableMessage {
public:
    static constexpr const char* kTypeName = "LEVEL_DATA";

    std::int32_t ID = 0;
    std::optional<std::string> NAME;
    std::optional<std::string> DESCRIPTION;
    std::int32_t NEXT_ID = 0;
    std::int32_t CHAPTER_ID = 0;  // not read by the game
    std::int32_t INDEX = 0;
    std::optional<std::string> SCENE;  // scene loaded to play the level
    std::optional<std::string> ATLAS;
    std::optional<std::string> ICON;
    std::optional<std::string> COMMENT;

    // The columns: wire field number, name, member. Reading, writing, the JSON form and the field
    // names in errors all follow this list, so a new column is a member above and a line here.
    template <class V>
    static constexpr void VisitFields(V&& v) {
        v(1, "ID", &LEVEL_DATA::ID);
        v(2, "NAME", &LEVEL_DATA::NAME);
        v(3, "DESCRIPTION", &LEVEL_DATA::DESCRIPTION);
        v(4, "NEXT_ID", &LEVEL_DATA::NEXT_ID);
        v(5, "CHAPTER_ID", &LEVEL_DATA::CHAPTER_ID);
        v(6, "INDEX", &LEVEL_DATA::INDEX);
        v(7, "SCENE", &LEVEL_DATA::SCENE);
        v(8, "ATLAS", &LEVEL_DATA::ATLAS);
        v(9, "ICON", &LEVEL_DATA::ICON);
        v(10, "COMMENT", &LEVEL_DATA::COMMENT);
    }

    bool operator==(const LEVEL_DATA&) const = default;
};
