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

    bool operator==(const LEVEL_DATA&) const = default;
};
