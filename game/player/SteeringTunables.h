#pragma once
// The steering's tunables read from the level's DataConfig each time they are used, falling back to
// the defaults when a level has none (the driver logs that fault when it builds the runner).
namespace Huewave {

class Context;

struct SteeringTunables {
    float mistouch;         // screen pixels: dead-zone width
    float playerSpeedTurn;  // road units per pixel
    float roadWidth;        // road units
    static SteeringTunables Of(const Context& context);
};

}  // namespace Huewave
