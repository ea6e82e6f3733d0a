/*
 * Resolves a sprite by name, reports its size to layout and draws it in screen pixels. Drawing
 * takes the rect and the mixed colour from the base class, fetches the sprite through the lazy
 * lookup, then picks one of three paths: a plain coloured quad, nine slices, or a single quad that
 * may be shrunk to the sprite's aspect. The sprite pointer, its authored name and the name last
 * looked up are kept in step by every path that changes them.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/LayoutState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine::ui {

HUEWAVE_COMPONENT(Image, "Engine.UI.Image");

std::shared_ptr<Sprite> Image::sprite() const {
    if (m_loadedName != m_spriteName) {
        // Recorded before the lookup, so a name that fails is logged once and not searched for
        // again until the name changes.
        m_loadedName = m_spriteName;
        m_sprite.reset();
        if (!m_spriteName.empty()) {
            std::string error;
            m_sprite = SpriteAtlas::Find(m_spriteName, &error);
            if (!m_sprite) Debug::LogError("Image on '" + gameObject()->name() + "': " + error);
        }
    }
    return m_sprite;
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    m_sprite = std::move(s);
    m_spriteName = m_sprite ? m_sprite->atlasName + "/" + m_sprite->name : std::string();
    // Marks the name as already loaded; otherwise the next sprite() call would look it up in the
    // atlas and replace the sprite given here.
    m_loadedName = m_spriteName;
    LayoutState::MarkDirty();  // fitters and groups may size by it
}

void Image::SetNativeSize() {
    auto s = sprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // With both anchors at one point the size delta is the whole size, not an addition to a
    // stretched parent span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(s->size());
}

float Image::preferredSize(int axis) const {
    auto s = sprite();
    return s ? s->size()[axis] : 0;
}

namespace {

// Nine quads: the border keeps its size (in canvas units, one per sprite pixel), the middle stretches.
void DrawSliced(const Sprite& s, const Rect& px, float scale, const Color& c) {
    // Expects a sprite with a texture, which Draw checks first. Screen edges use the scaled
    // borders, texture edges the unscaled ones.
    const Rect uv = s.uv();
    const float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
    float l = s.border.x * scale, b = s.border.y * scale, r = s.border.z * scale, t = s.border.w * scale;
    // A rect smaller than the borders shrinks them evenly.
    if (l + r > px.width && l + r > 0) {
        // Borders of 30 and 10 in a rect 20 wide give k = 0.5, so they become 15 and 5 and the
        // middle column has no width left.
        const float k = px.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > px.height && b + t > 0) {
        const float k = px.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {px.x, px.x + l, px.xMax() - r, px.xMax()};
    const float ys[4] = {px.y, px.y + b, px.yMax() - t, px.yMax()};
    const float us[4] = {uv.x, uv.x + s.border.x / tw, uv.xMax() - s.border.z / tw, uv.xMax()};
    const float vs[4] = {uv.y, uv.y + s.border.y / th, uv.yMax() - s.border.w / th, uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect cell = Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]);
            // Skips cells with no area, such as the edge of a zero border or a middle squeezed out
            // by the borders.
            if (cell.width <= 0 || cell.height <= 0) continue;
            render::Draw2D::Quad(s.texture.get(), cell, Rect::MinMax(us[i], vs[j], us[i + 1], vs[j + 1]), c);
        }
}

}  // namespace

void Image::Draw(const DrawContext&) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect px = rt->ScreenRect();
    const Color c = drawColor();
    if (c.a <= 0 || px.width <= 0 || px.height <= 0) return;
    auto s = sprite();
    if (!s || !s->texture) {
        // Without a sprite, or with one that has no texture, the rect is filled with the colour
        // alone.
        render::Draw2D::Quad(nullptr, px, c);
        return;
    }
    if (type == Type::Sliced && (s->border.x > 0 || s->border.y > 0 || s->border.z > 0 || s->border.w > 0)) {
        DrawSliced(*s, px, std::fabs(rt->lossyScale().x), c);
        return;
    }
    if (preserveAspect && s->rect.height > 0 && px.height > 0) {
        const float aspect = s->rect.width / s->rect.height;
        if (px.width / px.height > aspect) {
            const float w = px.height * aspect;
            // The pivot shares out the spare room: a square sprite in a 200 by 100 rect is drawn
            // 100 wide, shifted right by 50 with a pivot x of 0.5.
            px = Rect(px.x + (px.width - w) * rt->pivot().x, px.y, w, px.height);
        } else {
            const float h = px.width / aspect;
            px = Rect(px.x, px.y + (px.height - h) * rt->pivot().y, px.width, h);
        }
    }
    render::Draw2D::Quad(s->texture.get(), px, s->uv(), c);
}

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    // The callback marks the name as loaded, so sprite() keeps the pointer held in m_sprite.
    v.Field("sprite", m_sprite, m_spriteName, [this] { m_loadedName = m_spriteName; });
    // "type" names the component in scene files.
    v.Field("imageType", type);
    v.Field("preserveAspect", preserveAspect);
}

}  // namespace engine::ui
