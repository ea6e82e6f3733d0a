#pragma once
// A named part of a texture drawn by UI images: its pixel rectangle in the texture and the border
// that nine-slice drawing keeps unstretched. Made by SpriteAtlas; images hold them by shared_ptr.
#include <memory>
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

struct Sprite {
    std::string name;
    std::string atlasName;
    std::shared_ptr<Texture2D> texture;
    Rect rect;                   // texture pixels, origin bottom-left
    Vector4 border{0, 0, 0, 0};  // pixels kept unstretched: left, bottom, right, top

    // `rect` in texture coordinates (0..1).
    Rect uv() const;
    Vector2 size() const { return rect.size(); }
};

}  // namespace engine::ui
