#pragma once
// Base of everything a canvas draws (images, texts): a colour, whether the event system's raycast
// can hit it, and a tint and alpha that selectables and toggles apply on top. Canvases call Draw in
// hierarchy order; the event system calls Raycast.
#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"

namespace engine::ui {

class Canvas;
class RectTransform;

// What the canvas pass tells a graphic it draws for.
struct DrawContext {
    const Canvas* canvas = nullptr;
};

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Set by a selectable for its state (pressed, disabled); multiplies `color` when drawn.
    const Color& tint() const { return m_tint; }
    void SetTint(const Color& c) { m_tint = c; }
    // Set by a toggle on its check mark (0 hidden, 1 shown).
    float alphaMultiplier() const { return m_alpha; }
    void SetAlphaMultiplier(float a) { m_alpha = a; }
    Color drawColor() const;

    // Whether a raycast at this screen point stops here (enabled, raycast target, inside the rect).
    virtual bool Raycast(const Vector2& screenPoint) const;
    virtual void Draw(const DrawContext&) {}

    // Graphics coming and going change the canvases' draw lists.
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    Color m_tint = Color::White();
    float m_alpha = 1;
};

}  // namespace engine::ui
