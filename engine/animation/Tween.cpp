/*
 * Plays sequences of float segments in whole milliseconds. Sequence() puts a new state on one
 * process-wide list, Append fills it, and StepAll turns each frame's seconds into a millisecond
 * budget that Advance spends on the segments in order. Handles and list share the state, and its
 * done flag is the signal between them: Kill, the last segment's end, a dead owner or a throwing
 * callback sets it, and StepAll then drops the entry. Nothing is locked, so calls belong on one
 * thread.
 */
#include "engine/animation/Tween.h"

#include <tweeny/tweeny.h>
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

using EaseFn = float (*)(float, float, float);

EaseFn EaseFunction(Ease e) {
    using ez = tweeny::easing;
    switch (e) {
        case Ease::Linear:
            return &ez::linearEasing::run<float>;
        case Ease::InQuad:
            return &ez::quadraticInEasing::run<float>;
        case Ease::OutQuad:
            return &ez::quadraticOutEasing::run<float>;
        case Ease::InOutQuad:
            return &ez::quadraticInOutEasing::run<float>;
        case Ease::InCubic:
            return &ez::cubicInEasing::run<float>;
        case Ease::OutCubic:
            return &ez::cubicOutEasing::run<float>;
        case Ease::InOutCubic:
            return &ez::cubicInOutEasing::run<float>;
        case Ease::InSine:
            return &ez::sinusoidalInEasing::run<float>;
        case Ease::OutSine:
            return &ez::sinusoidalOutEasing::run<float>;
        case Ease::InOutSine:
            return &ez::sinusoidalInOutEasing::run<float>;
    }
    return &ez::quadraticOutEasing::run<float>;
}

struct Segment {
    tweeny::tween<float> tween;
    int32_t durationMs = 0;
    int32_t playedMs = 0;
    float to = 0;
    std::function<void(float)> onUpdate;
};

}  // namespace

struct Tween::State {
    std::vector<Segment> segments;
    size_t current = 0;
    double elapsed = 0;    // seconds played, kept exact so whole milliseconds never drift
    int64_t playedMs = 0;  // milliseconds handed to the segments so far
    std::function<void()> onComplete;
    std::shared_ptr<ObjectHandle> link;
    // Tells a tween linked to a null owner, which the next step stops, from one that was never
    // linked; both have a null link.
    bool linked = false;
    bool done = false;  // completed or killed

    float Duration() const {
        int64_t ms = 0;
        for (const Segment& s : segments)
            ms += s.durationMs;
        return static_cast<float>(ms) / 1000.0f;
    }
};

namespace {

std::vector<std::shared_ptr<Tween::State>>& Running() {
    static std::vector<std::shared_ptr<Tween::State>> running;
    return running;
}

void Report(const std::exception& e) {
    Debug::LogError(std::string("tween callback failed: ") + e.what() + "; the tween is stopped");
}

// Hands `budget` milliseconds to the segments in order; a segment that ends gives the rest to the next.
void Advance(Tween::State& s, int64_t budget) {
    while (!s.done && s.current < s.segments.size()) {
        Segment& seg = s.segments[s.current];
        // A timed segment waits for budget, but one of zero length passes with none left, so its
        // callback runs in the same step in which its predecessor ends.
        if (seg.durationMs > 0 && budget <= 0) return;
        // With 30 ms left in the segment and a budget of 50, this takes 30 and leaves 20 for the
        // next; the cap also keeps the cast within 32 bits.
        const int32_t step = static_cast<int32_t>(std::min<int64_t>(budget, seg.durationMs - seg.playedMs));
        seg.playedMs += step;
        budget -= step;
        const bool ended = seg.playedMs >= seg.durationMs;
        float value = seg.to;
        // Whole milliseconds: tweeny reads a float argument as a fraction of the progress instead.
        if (seg.durationMs > 0) value = seg.tween.step(step);
        // Easing arithmetic can miss the end by a rounding error, and the header promises exactly
        // `to`.
        if (ended) value = seg.to;
        if (seg.onUpdate) seg.onUpdate(value);
        if (ended) ++s.current;
    }
}

struct TweenSystem {
    TweenSystem() {
        FrameSystems::Register(FrameOrder::kTweens, "tweens", [] { Tween::StepAll(Time::deltaTime()); });
        FrameSystems::Register(FrameOrder::kResetTweens, "tweens", [] { Tween::KillAll(); });
    }
} s_tweenSystem;

}  // namespace

Tween Tween::Sequence() {
    auto s = std::make_shared<State>();
    // The list's share keeps the sequence playing after the caller drops its handle. One still
    // empty at the next step completes there.
    Running().push_back(s);
    return Tween(s);
}

Tween& Tween::Append(float from, float to, float seconds, std::function<void(float)> onUpdate, Ease ease) {
    if (!m_state || m_state->done) return *this;
    Segment seg;
    // Negative, NaN and infinite lengths become 0, and the upper bound keeps the count inside
    // int32_t: 0.25 gives 250, -1 gives 0.
    const double ms =
        std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds) * 1000.0, 0.0, 2.0e9) : 0.0;
    seg.durationMs = static_cast<int32_t>(std::llround(ms));
    seg.to = to;
    seg.onUpdate = std::move(onUpdate);
    // tweeny is given at least 1 ms; Advance does not step it for a zero-length segment and uses
    // `to` instead.
    seg.tween = tweeny::from(from)
                    .to(to)
                    .during(static_cast<uint32_t>(std::max(seg.durationMs, 1)))
                    .via(EaseFunction(ease));
    m_state->segments.push_back(std::move(seg));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> done) {
    if (m_state) m_state->onComplete = std::move(done);
    return *this;
}

Tween& Tween::SetLink(const Object* owner) {
    if (!m_state) return *this;
    m_state->linked = true;
    m_state->link = owner ? owner->LifetimeHandle() : nullptr;
    return *this;
}

void Tween::Kill() {
    // Just raises the flag, since this may run inside a callback while StepAll walks the states;
    // Advance sees it before the next segment.
    if (m_state) m_state->done = true;
}

bool Tween::IsActive() const {
    return m_state && !m_state->done;
}
float Tween::Elapsed() const {
    return m_state ? static_cast<float>(std::min<double>(m_state->elapsed, Duration())) : 0;
}
float Tween::Duration() const {
    return m_state ? m_state->Duration() : 0;
}

void Tween::StepAll(float seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) seconds = 0;
    // Callbacks may start or kill tweens: step a snapshot; new ones play from the next step.
    const std::vector<std::shared_ptr<State>> snapshot = Running();
    for (const auto& s : snapshot) {
        if (s->done) continue;
        if (s->linked && !(s->link && s->link->object)) {
            s->done = true;
            continue;
        }
        s->elapsed += seconds;
        // Rounding the running total, not each step, avoids drift: at 60 steps a second the totals
        // 17, 33 and 50 give budgets of 17, 16 and 17 ms.
        const int64_t target = std::llround(s->elapsed * 1000.0);
        const int64_t budget = target - s->playedMs;
        s->playedMs = target;
        try {
            Advance(*s, budget);
            if (!s->done && s->current >= s->segments.size()) {
                s->done = true;
                if (s->onComplete) s->onComplete();
            }
        } catch (const std::exception& e) {
            s->done = true;
            Report(e);
        }
    }
    auto& running = Running();
    running.erase(std::remove_if(running.begin(), running.end(), [](const auto& s) { return s->done; }),
                  running.end());
}

void Tween::KillAll() {
    // Flags come first because handles and a StepAll snapshot may still hold these states after
    // the list is cleared.
    for (const auto& s : Running())
        s->done = true;
    Running().clear();
}

int Tween::ActiveCount() {
    // Killed tweens can stay listed until the next StepAll, so the list's size could count too
    // many.
    return static_cast<int>(
        std::count_if(Running().begin(), Running().end(), [](const auto& s) { return !s->done; }));
}

float Tween::Evaluate(Ease ease, float p, float from, float to) {
    return EaseFunction(ease)(std::clamp(p, 0.0f, 1.0f), from, to);
}

}  // namespace engine
