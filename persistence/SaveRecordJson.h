#pragma once
// The JSON form of the save records under their stored field names (ordered as declared). Reading is
// strict about types and tolerant of missing fields, which keep their new-record values; errors
// name the field, for example "levels.levels[3].levelState".
#include <nlohmann/json.hpp>

#include "persistence/ObjPlayer.h"

void to_json(nlohmann::ordered_json& j, const ObjItem& item);
void to_json(nlohmann::ordered_json& j, const ObjBag& bag);
void to_json(nlohmann::ordered_json& j, const ObjLevelRecord& level);
void to_json(nlohmann::ordered_json& j, const ObjLevels& levels);
void to_json(nlohmann::ordered_json& j, const ObjPlayer& player);

// Throws std::invalid_argument naming the offending field.
void from_json(const nlohmann::ordered_json& j, ObjPlayer& player);
