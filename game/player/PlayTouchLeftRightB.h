#pragma once
// A steering variant kept beside the one in use: the same dead zone, re-anchored with the finger
// 0.1 pixel inside the new zone, handing each registered travel to the runner's AddX (which does
// nothing) and keeping no target of its own.
#include "game/player/PlayTouchDeadZone.h"

namespace Huewave {

class PlayTouchLeftRightB : public PlayTouchDeadZone {
public:
    PlayTouchLeftRightB() = default;

    float movex = 0.0f;  // screen pixels: the last registered travel

    void OnTouchMove() override;
};

}  // namespace Huewave
