/*
 * Changes an item's count and then announces it, so listeners get the count as it stands after the
 * change.
 */
#include "persistence/ObjItem.h"

#include <any>
#include <limits>

#include "flow/EventManager.h"
#include "flow/GameEvent.h"

namespace {
// Counts stop at the 32-bit limits instead of wrapping round to the opposite sign.
std::int32_t SaturatedSum(std::int32_t a, std::int64_t b) {
    // Summed in 64 bits: 2147483647 + 1 gives 2147483648 here and is cut back to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

void Announce(EEventType type, std::int32_t newCount, std::int32_t amount) {
    // Both values travel as std::int32_t, and any_cast needs exactly that type.
    EventManager::Instance()->TriggerEvent(GameEvent(type, std::any(newCount), std::any(amount)));
}
}  // namespace

void ObjItem::Add(std::int32_t amount) {
    count = SaturatedSum(count, amount);
    Announce(EEventType::Logic_AddItem, count, amount);
}

void ObjItem::Reduce(std::int32_t amount) {
    if (count < amount) return;
    // Widened before the minus, since the lowest 32-bit value has no positive 32-bit counterpart.
    count = SaturatedSum(count, -static_cast<std::int64_t>(amount));
    Announce(EEventType::Logic_ReduceItem, count, amount);
}
