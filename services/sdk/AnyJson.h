#pragma once
// JSON form of the untyped values analytics parameters carry (text, integers, floats, booleans, the
// bag's item record); used by the SDK outboxes. Unknown types become their C++ type name as text.
#include <any>
#include <nlohmann/json.hpp>
#include <optional>

#include "services/sdk/EventParams.h"

namespace sdk {

nlohmann::ordered_json AnyToJson(const std::any& value);
// null when absent, else an object in the map's order.
nlohmann::ordered_json ParamsToJson(const std::optional<EventParams>& params);

}  // namespace sdk
