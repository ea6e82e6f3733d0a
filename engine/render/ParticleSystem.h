#pragma once
// Simple particle effects: bursts of camera-facing quads that fly out, fall with gravity, fade and
// die after their lifetime. Played on awake or by Play (children included by default). Stepped by
// scaled game time in Update; its random spread is a stream of the game's seeded source mixed
// with its own `seed`, so a run's seed repeats it exactly.
// Authored fields: duration, looping, playOnAwake, burstCount, emissionRate, maxParticles,
// startLifetime, startSpeed, startSize, startColor, gravityModifier, spreadAngle, seed, materials.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vector3 position;    // world
        Vector3 velocity;    // world units per second
        float age = 0;       // seconds
        float lifetime = 1;  // seconds
        float size = 0.2f;   // world units
        Color color;
    };

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once (within maxParticles).
    void Emit(int count);
    bool isPlaying() const { return m_playing; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    float time() const { return m_time; }  // seconds since Play

    int burstCount() const { return m_burstCount; }
    void SetBurstCount(int n) { m_burstCount = n; }
    float startLifetime() const { return m_startLifetime; }
    void SetStartLifetime(float s) { m_startLifetime = s; }
    void SetLooping(bool on) { m_looping = on; }
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void Render(const Camera& camera, const Matrix4x4& viewProjection) override;
    void Reflect(FieldVisitor& v) override;
    std::string TypeName() const override { return "Engine.ParticleSystem"; }

private:
    void Simulate(float dt);
    Vector3 RandomDirection();

    float m_duration = 1.0f;  // seconds of one cycle
    bool m_looping = false;
    bool m_playOnAwake = true;
    int m_burstCount = 20;
    float m_emissionRate = 0.0f;  // particles per second on top of the burst
    int m_maxParticles = 500;
    float m_startLifetime = 1.0f;
    float m_startSpeed = 2.0f;
    float m_startSize = 0.2f;
    Color m_startColor{1, 1, 1, 1};
    float m_gravityModifier = 0.0f;
    float m_spreadAngle = 30.0f;  // degrees around the transform's up
    int m_seed = 1;

    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_time = 0;
    float m_emitDebt = 0;
    RandomStream m_random;
};

}  // namespace engine
