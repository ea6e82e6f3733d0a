/*
 * Brings the item list in line with the item table and finds, adds or removes items by ID. Init
 * only appends, so items already in a loaded record keep their counts and their place. Lookups
 * walk the list from the front and give null for an unknown ID.
 */
#include "persistence/ObjBag.h"

#include <unordered_set>
#include <utility>

#include "foundation/Debugger.h"
#include "tables/DICT_ITEMS.h"

void ObjBag::Init() {
    BK::Debugger::LogDebug("[Brelko] 初始化背包，将items表的数据放到背包");
    // One set of the known IDs instead of a list walk per row, so a large table stays linear.
    std::unordered_set<std::int32_t> known;
    known.reserve(items.size() + DICT_ITEMS::Para().Count());
    for (const ObjItem& item : items)
        known.insert(item.itemID);
    for (const auto& [key, row] : DICT_ITEMS::Para()) {
        if (!row) continue;
        BK::Debugger::Log("[Brelko] 创建背包道具 id={0}", row->ID);
        // insert gives false for an ID already held, which also catches a table that lists one ID
        // twice. With items 1 and 2 saved and rows 1, 2 and 3, only 3 is appended.
        if (!known.insert(row->ID).second) {
            BK::Debugger::Log("[Brelko] 创建背包道具失败 已经存在 id={0}", row->ID);
            continue;
        }
        items.emplace_back(row->ID, row->INIT_COUNT);
        BK::Debugger::Log("[Brelko] 创建背包道具成功 id={0}", row->ID);
    }
}

void ObjBag::CreateItem(std::int32_t id, std::int32_t init_count) {
    BK::Debugger::Log("[Brelko] 创建背包道具 id={0}", id);
    if (GetItem(id)) {
        BK::Debugger::Log("[Brelko] 创建背包道具失败 已经存在 id={0}", id);
        return;
    }
    items.emplace_back(id, init_count);
    BK::Debugger::Log("[Brelko] 创建背包道具成功 id={0}", id);
}

const ObjItem* ObjBag::GetItem(std::int32_t id) const {
    for (const ObjItem& item : items)
        if (item.itemID == id) return &item;
    return nullptr;
}

ObjItem* ObjBag::GetItem(std::int32_t id) {
    // as_const picks the const overload; without it this would call itself for ever.
    return const_cast<ObjItem*>(std::as_const(*this).GetItem(id));
}

void ObjBag::RemoveItem(std::int32_t id) {
    BK::Debugger::Log("[Brelko] 删除背包道具 id={0}", id);
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->itemID == id) {
            // The erase invalidates the iterator, so the loop must end here.
            items.erase(it);
            BK::Debugger::Log("[Brelko] 删除背包道具成功 id={0}", id);
            return;
        }
    }
    BK::Debugger::Log("[Brelko] 删除背包道具失败 id={0}", id);
}
