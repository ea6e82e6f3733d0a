#pragma once
// The autoplay bot's finger: turns "the runner is here, she should be there" into the presses, moves
// and releases a player's finger makes on the screen. It watches only where the runner is and how she
// drifts (not the steering's own numbers), drags towards the aim, and lifts and puts the finger back
// near the middle of the screen before it runs off an edge.
#include "engine/math/MathTypes.h"

namespace app::autoplay {

class FingerDrag {
public:
    enum class Kind { None, Down, Move, Up };
    struct Action {
        Kind kind = Kind::None;
        engine::Vector2 pos{0, 0};  // screen pixels, origin bottom-left
    };

    // Pixels of drag per world unit still to go, each frame.
    static constexpr float kGain = 2.5f;
    // Frames ahead the bot looks along the runner's present drift (she eases towards her target).
    static constexpr float kLeadFrames = 10.0f;
    static constexpr float kDeadband = 0.05f;    // world units: close enough, the finger rests
    static constexpr float kMaxStep = 20.0f;     // pixels per frame
    static constexpr float kEdge = 0.15f;        // of the screen width: lift before this close to an edge
    static constexpr float kPressHeight = 0.5f;  // of the screen height: where the finger goes down

    // One frame: the finger's action for the next frame, given where the runner is now (world x)
    // and where she should be.
    Action Step(float aimX, float runnerX, int screenWidth, int screenHeight);
    // Lifts the finger if it is down (the level is not running).
    Action Release();
    // Forgets the runner's drift (a new level, a new runner).
    void Reset();
    bool down() const { return m_down; }

private:
    bool m_down = false;
    engine::Vector2 m_pos{0, 0};  // the finger, screen pixels
    float m_lastX = 0;            // the runner's x in the previous step
    bool m_haveLast = false;
};

}  // namespace app::autoplay
