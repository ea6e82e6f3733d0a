#pragma once
// A UI image: a sprite (or plain colour without one) stretched over the rect, or drawn nine-sliced
// so the sprite's border keeps its size. Scene files name the sprite as "Atlas/sprite"; code sets
// one with SetSprite (item icons). Reports the sprite's size to layout.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1 };

    Type type = Type::Simple;
    bool preserveAspect = false;  // Simple: fit the sprite's aspect inside the rect

    // The sprite, loaded from the authored name on first use; nullptr when none or not found.
    std::shared_ptr<Sprite> sprite() const;
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Sizes the rect to the sprite's pixels.
    void SetNativeSize();

    float minSize(int) const override { return 0; }
    float preferredSize(int axis) const override;

    void Draw(const DrawContext& ctx) override;
    void Reflect(FieldVisitor& v) override;

private:
    std::string m_spriteName;  // "Atlas/sprite" as authored
    mutable std::string m_loadedName;
    mutable std::shared_ptr<Sprite> m_sprite;
};

}  // namespace engine::ui
