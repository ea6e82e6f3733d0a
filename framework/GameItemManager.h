#pragma once
// Looks item rows up and puts an item's icon on an image. Adding and spending items happens on the
// bag's item records, not here. Survives scene loads: `GameItemManager::Instance()->GetItemData(id)`.
#include <memory>

#include "foundation/SceneSingleton.h"
#include "tables/ITEMS_DATA.h"

namespace engine::ui {
class Image;
}

class GameItemManager : public BK::SceneSingleton<GameItemManager> {
public:
    // The item's row, or none when the item table does not hold the id.
    std::shared_ptr<ITEMS_DATA> GetItemData(int id) const;
    // Sets the image's sprite to the item's icon (ATLAS, ICON). An unknown id logs an error and leaves
    // the image as it is.
    void SetItemIcon(int id, engine::ui::Image* image);

    void Reflect(engine::FieldVisitor&) override {}
};
