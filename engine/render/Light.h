#pragma once
// The scene's directional light: shines along its transform's +z with a colour and intensity, plus
// the ambient colour every lit material receives. The first enabled light lights the frame.
// Authored fields: color, intensity, ambientColor.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"

namespace engine {

class Light : public Behaviour {
public:
    ~Light() override;

    const Color& color() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; }
    float intensity() const { return m_intensity; }
    void SetIntensity(float i) { m_intensity = i; }
    const Color& ambientColor() const { return m_ambient; }
    void SetAmbientColor(const Color& c) { m_ambient = c; }

    // The light that lights this frame: the first enabled one, or nullptr.
    static Light* Current();
    // Copies the current light (or darkness plus default ambient) into the shaders' lighting.
    static void ApplyToShaders();

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;
    std::string TypeName() const override { return "Engine.Light"; }

private:
    Color m_color{1.0f, 0.96f, 0.9f, 1.0f};
    float m_intensity = 1.0f;
    Color m_ambient{0.3f, 0.3f, 0.35f, 1.0f};
    bool m_registered = false;
};

}  // namespace engine
