#pragma once
// One item kind in the player's bag with its count. The resource panel and the item manager change
// counts through Add/Reduce, which announce the change on the event bus.
#include <cstdint>

#include "persistence/ObjBase.h"

class ObjItem : public ObjBase {
public:
    std::int32_t itemID = 0;  // an ID of the item table
    std::int32_t count = 0;

    ObjItem() = default;
    ObjItem(std::int32_t itemID, std::int32_t init_count) : itemID(itemID), count(init_count) {}

    bool IsEmpty() const { return count <= 0; }
    bool IsEnough(std::int32_t need) const { return count > 0 && count >= need; }
    // Adds without bound (negative amounts too) and raises Logic_AddItem(new count, amount).
    void Add(std::int32_t count);
    // Does nothing when fewer than `count` are held; else takes them and raises Logic_ReduceItem.
    void Reduce(std::int32_t count);

    bool operator==(const ObjItem&) const = default;
};
