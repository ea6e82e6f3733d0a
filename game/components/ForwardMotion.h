#pragma once
// Forward motion along the road, for the runner and for the dye bath that carries her on: the run's
// speeds are authored per 0.02 s of game time and scaled to each frame here, so both move alike.
namespace Huewave {

class DataConfig;

namespace ForwardMotion {

inline constexpr float kStepSeconds = 0.02f;  // seconds of game time a speed is authored for
inline constexpr float kDefaultSpeed = 0.3f;  // world units per step: playerSpeedForward's default

// How many steps of kStepSeconds a frame of `deltaTime` seconds of game time is.
constexpr float Steps(float deltaTime) {
    return deltaTime / kStepSeconds;
}
// The level's forward speed, world units per step; the default when the level has no tunables.
float Speed(const DataConfig* config);
// World units forward in a frame of `deltaTime` seconds at the level's speed.
inline float Step(const DataConfig* config, float deltaTime) {
    return Speed(config) * Steps(deltaTime);
}

}  // namespace ForwardMotion
}  // namespace Huewave
