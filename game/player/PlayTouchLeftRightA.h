#pragma once
// The steering the level driver uses: finger travel beyond a dead zone moves an accumulated lateral
// target (road units), clamped to the road, which the runner eases towards. The zone re-anchors at
// the finger when it is left, so travel on in one direction counts every pixel while a reversal
// needs the zone's width first. The target is never reset during a level.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/player/PlayTouchDeadZone.h"

namespace Huewave {

class PlayTouchLeftRightA : public PlayTouchDeadZone {
public:
    PlayTouchLeftRightA() = default;

    float m_movex = 0.0f;        // screen pixels: the last registered travel (negative to the left)
    float m_fHalfScreen = 0.0f;  // not used
    engine::Ref<engine::Transform> m_Sphere;  // not used
    float m_tarX = 0.0f;                      // road units: the accumulated lateral target

    void OnTouchMove() override;

protected:
    // The runner stops steering while the driver is off.
    void OnDriverOff() override;
};

}  // namespace Huewave
