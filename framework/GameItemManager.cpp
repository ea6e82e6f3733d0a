/*
 * Finds an item's table row by id and uses its atlas and icon names to set an image's sprite.
 */
#include "framework/GameItemManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "foundation/Debugger.h"
#include "foundation/ImageHelper.h"
#include "tables/DICT_ITEMS.h"

HUEWAVE_COMPONENT(GameItemManager, "GameItemManager");

std::shared_ptr<ITEMS_DATA> GameItemManager::GetItemData(int id) const {
    const auto& table = DICT_ITEMS::Para();
    // The id is checked first, so At is only asked for rows that exist.
    return table.ContainsKey(id) ? table.At(id) : nullptr;
}

void GameItemManager::SetItemIcon(int id, engine::ui::Image* image) {
    std::shared_ptr<ITEMS_DATA> row = GetItemData(id);
    if (!row) {
        BK::Debugger::LogError("[Brelko] GameItemManager.SetItemIcon: no item id={0}", id);
        return;
    }
    // Tested after the row, so an unknown id is logged even when the image is gone.
    if (!engine::IsAlive(image)) return;
    image->SetSprite(BK::ImageHelper::GetSprite(row->ATLAS.value_or(""), row->ICON.value_or("")));
}
