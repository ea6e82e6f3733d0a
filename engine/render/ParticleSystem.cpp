/*
 * Emits particles from the object's position, moves them under gravity and draws them as
 * camera-facing quads that fade with age. Awake prepares the material and the random stream, and
 * Start may begin playback. Update then passes the frame time to Simulate, which ages and removes
 * particles before emitting new ones. Playing controls emission only: particles already alive go
 * on moving and fading after a stop. Positions are kept in world space, so moving the object
 * affects new particles but not those already in flight.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {

HUEWAVE_COMPONENT(ParticleSystem, "Engine.ParticleSystem");

namespace {
constexpr float kGravity = 9.81f;  // world units per second squared
}

void ParticleSystem::Reflect(FieldVisitor& v) {
    v.Field("duration", m_duration);
    v.Field("looping", m_looping);
    v.Field("playOnAwake", m_playOnAwake);
    v.Field("burstCount", m_burstCount);
    v.Field("emissionRate", m_emissionRate);
    v.Field("maxParticles", m_maxParticles);
    v.Field("startLifetime", m_startLifetime);
    v.Field("startSpeed", m_startSpeed);
    v.Field("startSize", m_startSize);
    v.Field("startColor", m_startColor);
    v.Field("gravityModifier", m_gravityModifier);
    v.Field("spreadAngle", m_spreadAngle);
    v.Field("seed", m_seed);
    // Without this call the fields that the base renderer reflects would be left out.
    Renderer::Reflect(v);
}

void ParticleSystem::Awake() {
    // Only a system with no authored materials gets the default one. If that can't be loaded, the
    // error is logged and the fallback shader is used, so there is still something to draw with.
    if (sharedMaterials().empty()) {
        std::string error;
        std::shared_ptr<Material> m = Material::Load("materials/Particle.mat.json", &error);
        if (!m) Debug::LogError("ParticleSystem on '" + gameObject()->name() + "': " + error);
        SetSharedMaterial(m ? m : std::make_shared<Material>(Shader::Fallback()));
    }
    Renderer::Awake();
    // Must happen before the first Emit, whose directions are drawn from this stream; Start's Play
    // comes after Awake.
    m_random = Random::Fork(static_cast<uint32_t>(m_seed));
}

void ParticleSystem::Start() {
    // Children aren't started from here; each child system follows its own playOnAwake.
    if (m_playOnAwake && !m_playing) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    // A system that is already playing isn't restarted, but the call still goes on to the
    // children. Particles left from an earlier run stay and count towards the maximum when the
    // burst is emitted.
    if (!m_playing) {
        m_playing = true;
        m_time = 0;
        m_emitDebt = 0;
        Emit(m_burstCount);
    }
    if (withChildren)
        for (Transform* child : transform()->children())
            for (ParticleSystem* ps : child->gameObject()->GetComponentsInChildren<ParticleSystem>())
                ps->Play(false);
}

void ParticleSystem::Stop(bool withChildren) {
    // Leaves m_particles alone; Simulate lets them live out their time. Clear is the call that
    // removes them.
    m_playing = false;
    if (withChildren)
        for (Transform* child : transform()->children())
            for (ParticleSystem* ps : child->gameObject()->GetComponentsInChildren<ParticleSystem>())
                ps->Stop(false);
}

void ParticleSystem::Clear(bool withChildren) {
    // Doesn't touch m_playing, so a playing system goes on emitting.
    m_particles.clear();
    if (withChildren)
        for (Transform* child : transform()->children())
            for (ParticleSystem* ps : child->gameObject()->GetComponentsInChildren<ParticleSystem>())
                ps->Clear(false);
}

Vector3 ParticleSystem::RandomDirection() {
    // Uniform over the spherical cap of half-angle spreadAngle around the transform's up.
    const float cosMax = std::cos(std::clamp(m_spreadAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // The area of a spherical cap grows linearly with the cosine, so a uniform cosine gives an
    // even spread, where a uniform angle would crowd the centre. With a spread of 90 degrees
    // cosMax is 0, and a random value of 0.5 gives a cosine of 0.5, or 60 degrees from up.
    const float cosT = 1.0f - m_random.Value() * (1.0f - cosMax);
    // The max keeps rounding from handing sqrt a negative number.
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = m_random.Value() * 6.2831853f;
    const Vector3 local(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
    return transform()->rotation() * local;
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = transform()->position();
    // Particles beyond m_maxParticles are dropped, not saved for later. A zero or negative count
    // emits nothing.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < m_maxParticles; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = RandomDirection() * m_startSpeed;
        // Kept above zero because Render divides by the lifetime.
        p.lifetime = std::max(m_startLifetime, 1e-3f);
        p.size = m_startSize;
        p.color = m_startColor;
        m_particles.push_back(p);
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : m_particles) {
        p.age += dt;
        // Velocity changes before position, so the move already uses this step's gravity. With a
        // modifier of 1 and a dt of 0.1, the upward speed drops by 0.981.
        p.velocity.y -= kGravity * m_gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    // Dead particles go before anything is emitted, which frees their places under m_maxParticles
    // in the same step.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.age >= p.lifetime; }),
                      m_particles.end());
    if (!m_playing) return;
    m_time += dt;
    if (m_emissionRate > 0) {
        // Carries the fraction of a particle over between steps, so low rates still emit at high
        // frame rates. At 20 per second and a dt of 0.125 the debt is 2.5: two are emitted and 0.5
        // stays, then the next step reaches 3 and emits three.
        m_emitDebt += m_emissionRate * dt;
        const int n = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(n);
        Emit(n);
    }
    if (m_time >= m_duration) {
        if (m_looping) {
            // Subtracting instead of zeroing keeps the overshoot, so loops don't drift: with a
            // duration of 2, a time of 2.25 goes on from 0.25.
            m_time -= m_duration;
            Emit(m_burstCount);
        } else {
            m_playing = false;
        }
    }
}

void ParticleSystem::Render(const Camera& camera, const Matrix4x4& viewProjection) {
    if (m_particles.empty() || sharedMaterials().empty() || !sharedMaterial()) return;
    // Building every quad from the camera's own axes makes it face the view, whatever the object's
    // rotation.
    const Vector3 right = camera.transform()->right(), up = camera.transform()->up();
    const Material& mat = *sharedMaterial();
    GL::PushMatrix();
    GL::LoadProjectionMatrix(viewProjection);
    // Particle positions are already in world space, so no model transform is applied.
    GL::LoadIdentity();
    for (int pass = 0; pass < mat.passCount(); ++pass) {
        if (!mat.SetPass(pass)) continue;
        GL::Begin(GL::QUADS);
        for (const Particle& p : m_particles) {
            // Simulate has removed everything with age >= lifetime, so this stays above 0. At age
            // 0.5 of 2 it is 0.75, which scales alpha only.
            const float fade = 1.0f - p.age / p.lifetime;  // fades out over its life
            GL::Color(Color(p.color.r, p.color.g, p.color.b, p.color.a * fade));
            const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            // Colour and texture coordinate are set before each Vertex call, which takes the
            // current values. Corners run around the edge, as QUADS needs.
            GL::TexCoord2(0, 0);
            GL::Vertex(p.position - r - u);
            GL::TexCoord2(0, 1);
            GL::Vertex(p.position - r + u);
            GL::TexCoord2(1, 1);
            GL::Vertex(p.position + r + u);
            GL::TexCoord2(1, 0);
            GL::Vertex(p.position + r - u);
        }
        GL::End();
    }
    GL::PopMatrix();
}

}  // namespace engine
