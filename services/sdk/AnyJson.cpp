/*
 * Turns type-erased parameter values into JSON by testing for one exact C++ type after another,
 * since any_cast converts nothing; ParamsToJson applies that to each entry of a map.
 */
#include "services/sdk/AnyJson.h"

#include <cstdint>
#include <string>

#include "persistence/ObjItem.h"

namespace sdk {

nlohmann::ordered_json AnyToJson(const std::any& value) {
    if (!value.has_value()) return nullptr;
    if (auto* s = std::any_cast<std::string>(&value)) return *s;
    if (auto* s = std::any_cast<const char*>(&value)) return *s ? nlohmann::ordered_json(*s) : nullptr;
    if (auto* b = std::any_cast<bool>(&value)) return *b;
    if (auto* i = std::any_cast<int>(&value)) return *i;
    if (auto* i = std::any_cast<long>(&value)) return *i;
    if (auto* i = std::any_cast<long long>(&value)) return *i;
    if (auto* i = std::any_cast<unsigned>(&value)) return *i;
    if (auto* f = std::any_cast<float>(&value)) return *f;
    if (auto* d = std::any_cast<double>(&value)) return *d;
    // The save's own field names, so the outbox reads like the record.
    if (auto* item = std::any_cast<ObjItem>(&value))
        return {{"itemID", item->itemID}, {"count", item->count}};
    // Types not tested above, such as short or unsigned long, end here, and the text depends on
    // the compiler.
    return std::string(value.type().name());
}

nlohmann::ordered_json ParamsToJson(const std::optional<EventParams>& params) {
    if (!params) return nullptr;
    // Made an object explicitly: a default-constructed value is null, while an empty map has to
    // give {}.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [key, value] : *params)
        j[key] = AnyToJson(value);
    return j;
}

}  // namespace sdk
