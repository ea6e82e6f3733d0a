/*
 * Keeps a list of the enabled lights and copies the first into the state that Material::SetPass
 * sends to shaders. OnEnable appends and OnDisable removes, so the front is the light enabled
 * longest ago. A change to a light reaches the shaders at the next ApplyToShaders.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/NoDestructor.h"
#include "engine/core/Transform.h"
#include "engine/render/LightState.h"

namespace engine {

HUEWAVE_COMPONENT(Light, "Engine.Light");

namespace {
std::vector<Light*>& Registry() {
    static NoDestructor<std::vector<Light*>> s_lights;  // see NoDestructor.h
    return *s_lights;
}
}  // namespace

Light::~Light() {
    // The list holds raw pointers, so a light destroyed while enabled must remove itself.
    OnDisable();
}

void Light::Reflect(FieldVisitor& v) {
    v.Field("color", m_color);
    v.Field("intensity", m_intensity);
    v.Field("ambientColor", m_ambient);
}

void Light::OnEnable() {
    if (m_registered) return;
    Registry().push_back(this);
    m_registered = true;
}

void Light::OnDisable() {
    if (!m_registered) return;
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    m_registered = false;
}

Light* Light::Current() {
    return Registry().empty() ? nullptr : Registry().front();
}

void Light::ApplyToShaders() {
    render::LightState& s = render::LightState::Current();
    if (Light* l = Current()) {
        // Shaders want the direction towards the light.
        s.direction = -glm::normalize(l->transform()->forward());
        // Nothing is clamped: red 0.5 at intensity 3 gives 1.5.
        s.color = {l->m_color.r * l->m_intensity, l->m_color.g * l->m_intensity,
                   l->m_color.b * l->m_intensity, 1};
        s.ambient = l->m_ambient;
    } else {
        s = render::LightState();
    }
}

}  // namespace engine
