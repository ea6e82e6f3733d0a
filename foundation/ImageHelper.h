#pragma once
// Sprites by atlas and name for code that sets images (the item icons of the resource panel).
#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

namespace BK {

class ImageHelper {
public:
    // The sprite `spriteName` of the atlas resource `atlasName`; null when the atlas has no such sprite
    // or cannot be loaded (logged).
    static std::shared_ptr<engine::ui::Sprite> GetSprite(const std::string& atlasName,
                                                         const std::string& spriteName);
};

}  // namespace BK
