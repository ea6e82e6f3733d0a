/*
 * Fetches a sprite in two steps, first loading the atlas and then asking it for the sprite by
 * name; a failed load ends the lookup with an error line and null.
 */
#include "foundation/ImageHelper.h"

#include "engine/ui/SpriteAtlas.h"
#include "foundation/Debugger.h"

namespace BK {

std::shared_ptr<engine::ui::Sprite> ImageHelper::GetSprite(const std::string& atlasName,
                                                           const std::string& spriteName) {
    Debugger::Log("[Brelko] GetSprite atlas = {0}, sprite = {1}", atlasName, spriteName);
    std::string error;
    std::shared_ptr<engine::ui::SpriteAtlas> atlas = engine::ui::SpriteAtlas::Load(atlasName, &error);
    if (!atlas) {
        Debugger::LogError("[Brelko] GetSprite: atlas {0} cannot be loaded: {1}", atlasName, error);
        return nullptr;
    }
    // Null here means the atlas loaded but lacks the name; no error line is written for that.
    return atlas->GetSprite(spriteName);
}

}  // namespace BK
