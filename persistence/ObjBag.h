#pragma once
// The player's items, in the order they were created; item IDs are unique within it. Filled from the
// item table by Init at every first load of an app run.
#include <cstdint>
#include <list>

#include "persistence/ObjBase.h"
#include "persistence/ObjItem.h"

class ObjBag : public ObjBase {
public:
    // A list so that an item found by GetItem stays valid when later items are created or removed.
    std::list<ObjItem> items;

    // Creates an item for every row of the item table that has none yet.
    void Init();
    // Adds an item unless one with `id` exists; the outcome is only logged.
    void CreateItem(std::int32_t id, std::int32_t init_count);
    ObjItem* GetItem(std::int32_t id);
    const ObjItem* GetItem(std::int32_t id) const;
    void RemoveItem(std::int32_t id);

    bool operator==(const ObjBag&) const = default;
};
