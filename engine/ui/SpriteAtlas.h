#pragma once
// A sprite sheet from the resource roots: "<name>.png" and "<name>.json" listing the sprites as
// {"sprites": [{"name": "icon_coin", "rect": [x, y, w, h], "border": [l, b, r, t]}]}, with x and y
// from the image's top-left corner as an image editor shows it. Loaded once per name and kept;
// images and the sprite helpers call it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class SpriteAtlas {
public:
    // The atlas named `name` ("UIAtlas"); nullptr and a message naming the file when it is missing or bad.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& name, std::string* error = nullptr);
    // An atlas from a sprite list and its texture; `what` names the source in messages.
    static std::shared_ptr<SpriteAtlas> FromJson(const std::string& name, const std::string& json,
                                                 std::shared_ptr<Texture2D> texture, const std::string& what,
                                                 std::string* error);
    // A sprite given as "Atlas/sprite"; nullptr and a message when either is missing.
    static std::shared_ptr<Sprite> Find(const std::string& atlasAndSprite, std::string* error = nullptr);
    static void ClearCache();

    const std::string& name() const { return m_name; }
    // The sprite of that name, or nullptr.
    std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const;
    std::vector<std::string> SpriteNames() const;
    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }

private:
    std::string m_name;
    std::shared_ptr<Texture2D> m_texture;
    std::map<std::string, std::shared_ptr<Sprite>> m_sprites;
};

}  // namespace engine::ui

namespace engine {
// "Atlas/sprite".
template <>
struct AssetKind<ui::Sprite> {
    static constexpr const char* name = "sprite";
    static std::shared_ptr<ui::Sprite> Load(const std::string& path, std::string& error) {
        return ui::SpriteAtlas::Find(path, &error);
    }
};

}  // namespace engine
