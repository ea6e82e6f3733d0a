#pragma once
// Float tweens for UI counters and small animations: a sequence of segments, each easing one float
// from a start to an end value over seconds of scaled game time and calling back after every step.
// Game code makes them (`Tween::Sequence().Append(...)`); the frame steps them in FramePhase::Animate.
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Object;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine
};

// A handle to one running sequence; copies share it. An empty or finished handle reads inactive.
class Tween {
public:
    Tween() = default;

    // A new sequence that plays on its own from the next step of the frame; append its segments now.
    static Tween Sequence();
    // Appends a segment after the previous ones: `from` to `to` over `seconds` of scaled game time,
    // `onUpdate(value)` after each step that advances it (the last call gets exactly `to`).
    Tween& Append(float from, float to, float seconds, std::function<void(float)> onUpdate,
                  Ease ease = Ease::OutQuad);
    // Runs once when the last segment has ended (not when killed).
    Tween& OnComplete(std::function<void()> done);
    // Kills the sequence as soon as `owner` is destroyed, before its callbacks could touch it.
    Tween& SetLink(const Object* owner);
    void Kill();

    bool IsActive() const;
    float Elapsed() const;   // seconds played
    float Duration() const;  // seconds, all segments
    explicit operator bool() const { return IsActive(); }

    // Advances every active sequence by `seconds` (the frame passes Time::deltaTime()).
    static void StepAll(float seconds);
    static void KillAll();
    static int ActiveCount();

    // The easing curve itself: progress p in 0..1 to a value between `from` and `to`.
    static float Evaluate(Ease ease, float p, float from, float to);

    struct State;

private:
    explicit Tween(std::shared_ptr<State> s) : m_state(std::move(s)) {}
    std::shared_ptr<State> m_state;
};

}  // namespace engine
