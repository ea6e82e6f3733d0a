#pragma once
// A steering variant kept beside the one in use: the same dead zone, re-anchored with the finger
// 0.1 pixel inside the new zone, handing each registered travel to the runner's AddX (which does
// nothing) and keeping no target of its own.
#include "game/player/PlayTouch.h"

namespace Huewave {

class Context;

class PlayTouchLeftRightB : public PlayTouch {
public:
    PlayTouchLeftRightB();

    Context* context = nullptr;
    bool m_bIsMouseDown = false;  // a drag is in progress
    float m_lastx = 0.0f;         // screen pixels
    float m_left = 0.0f;          // screen pixels
    float m_right = 0.0f;         // screen pixels
    float movex = 0.0f;           // screen pixels: the last registered travel

    void OnUpdate() override;
    void OnTouchBegin();
    void OnTouchMove();
    void OnTouchEnd() {}
};

}  // namespace Huewave
