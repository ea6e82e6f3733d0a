#pragma once
// What the left/right steering variants share: the press/hold/release edges gated on the level
// driver, and a dead zone twice the tunables' mistouch wide opened around the finger at a press.
// Each variant decides how the zone moves and what a travel beyond it does.
#include "game/player/PlayTouch.h"

namespace Huewave {

class Context;

class PlayTouchDeadZone : public PlayTouch {
public:
    Context* context = nullptr;
    bool m_bIsMouseDown = false;  // a drag is in progress
    float m_lastx = 0.0f;         // screen pixels: the pointer at the last re-anchoring
    float m_left = 0.0f;          // screen pixels: left edge of the dead zone
    float m_right = 0.0f;         // screen pixels: right edge of the dead zone

    void OnUpdate() override;
    void OnTouchBegin();
    virtual void OnTouchMove() = 0;
    void OnTouchEnd() {}

protected:
    PlayTouchDeadZone();
    // Runs each frame the driver is missing or off, after the drag is dropped.
    virtual void OnDriverOff() {}
};

}  // namespace Huewave
