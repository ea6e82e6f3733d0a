#pragma once
// The steering the level driver uses: finger travel beyond a dead zone moves an accumulated lateral
// target (road units), clamped to the road, which the runner eases towards. The zone re-anchors at
// the finger when it is left, so travel on in one direction counts every pixel while a reversal
// needs the zone's width first. The target is never reset during a level.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/player/PlayTouch.h"

namespace Huewave {

class Context;

class PlayTouchLeftRightA : public PlayTouch {
public:
    PlayTouchLeftRightA();

    Context* context = nullptr;
    bool m_bIsMouseDown = false;  // a drag is in progress
    float m_lastx = 0.0f;         // screen pixels: the pointer at the last re-anchoring
    float m_left = 0.0f;          // screen pixels: left edge of the dead zone
    float m_right = 0.0f;         // screen pixels: right edge of the dead zone
    float m_movex = 0.0f;         // screen pixels: the last registered travel (negative to the left)
    float m_fHalfScreen = 0.0f;   // not used
    engine::Ref<engine::Transform> m_Sphere;  // not used
    float m_tarX = 0.0f;                      // road units: the accumulated lateral target

    void OnUpdate() override;
    void OnTouchBegin();
    void OnTouchMove();
    void OnTouchEnd() {}
};

}  // namespace Huewave
