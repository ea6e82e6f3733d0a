#include "engine/animation/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"

namespace engine {
namespace {

// Frames run at 1/60 s; a tween made before Step() advances in that frame's animate phase.
struct TimedCase {
    float seconds;  // tween length
    int frames;     // frames stepped before reading
};

TEST(Tween, ValueFollowsTheEaseAtWholeMillisecondsOfScaledTime) {
    const TimedCase cases[] = {{2.0f, 1},  {2.0f, 30}, {2.0f, 60},  {2.0f, 90},
                               {0.5f, 15}, {10.0f, 1}, {10.0f, 300}};
    for (const TimedCase& c : cases) {
        testing::HeadlessWorld w;
        float last = -1;
        int updates = 0;
        Tween t = Tween::Sequence().Append(0, 2000, c.seconds, [&](float v) {
            last = v;
            ++updates;
        });
        w.Step(c.frames);
        const float played = static_cast<float>(std::lround(c.frames * 1000.0 / 60.0)) / 1000.0f;
        const float expected = Tween::Evaluate(Ease::OutQuad, played / c.seconds, 0, 2000);
        // tweeny keeps its progress as a float fraction: allow one millisecond of slack.
        const float slack = 2000.0f * 2.0f / (c.seconds * 1000.0f);
        EXPECT_NEAR(last, expected, slack) << c.seconds << " s after " << c.frames << " frames";
        EXPECT_EQ(updates, c.frames);
        EXPECT_TRUE(t.IsActive());
        EXPECT_NEAR(t.Elapsed(), c.frames / 60.0f, 1e-4f);
    }
}

TEST(Tween, EndsExactlyOnTheTargetAndCompletesOnce) {
    testing::HeadlessWorld w;
    std::vector<float> values;
    int completed = 0;
    Tween t =
        Tween::Sequence().Append(1500, 2000, 2.0f, [&](float v) { values.push_back(v); }).OnComplete([&] {
            ++completed;
        });
    w.Step(130);
    ASSERT_EQ(values.size(), 120u);
    EXPECT_EQ(values.back(), 2000.0f);
    EXPECT_EQ(std::floor(values.back()), 2000.0f);
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_GE(values[i], values[i - 1]);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST(Tween, SequencePlaysSegmentsInOrderAndCarriesOverTheFrameRemainder) {
    testing::HeadlessWorld w;
    std::vector<float> a, b;
    Tween t = Tween::Sequence()
                  .Append(
                      0, 1, 0.1f, [&](float v) { a.push_back(v); }, Ease::Linear)
                  .Append(
                      10, 20, 0.1f, [&](float v) { b.push_back(v); }, Ease::Linear);
    EXPECT_FLOAT_EQ(t.Duration(), 0.2f);
    w.Step(6);  // 100 ms: the first segment ends exactly
    EXPECT_EQ(a.back(), 1.0f);
    EXPECT_TRUE(b.empty());
    w.Step(1);  // 117 ms: 17 ms into the second
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR(b[0], 10 + 10 * 0.17f, 0.11f);
    w.Step(20);
    EXPECT_EQ(b.back(), 20.0f);
    EXPECT_EQ(a.size(), 6u);
    EXPECT_FALSE(t.IsActive());
}

TEST(Tween, FollowsTheTimeScale) {
    testing::HeadlessWorld w;
    float half = 0, paused = -1;
    int pausedUpdates = 0;
    Tween::Sequence().Append(
        0, 100, 1.0f, [&](float v) { half = v; }, Ease::Linear);
    Time::SetTimeScale(0.5f);
    w.Step(60);
    EXPECT_NEAR(half, 50, 0.2f);

    Time::SetTimeScale(0);
    Tween::Sequence().Append(0, 100, 1.0f, [&](float v) {
        paused = v;
        ++pausedUpdates;
    });
    w.Step(10);
    EXPECT_EQ(pausedUpdates, 0);
    EXPECT_NEAR(half, 50, 0.2f);
    Time::SetTimeScale(1);
}

TEST(Tween, EdgeCasesNeverCrashOrCallBackTooOften) {
    testing::HeadlessWorld w;
    // Zero length: one update with the target.
    std::vector<float> zero;
    Tween::Sequence().Append(3, 7, 0.0f, [&](float v) { zero.push_back(v); });
    // Linked to an object that goes away mid-way: no calls after it is destroyed.
    SceneObject* owner = w.Create("Owner");
    int linkedCalls = 0;
    Tween linked = Tween::Sequence().Append(0, 1, 1.0f, [&](float) { ++linkedCalls; }).SetLink(owner);
    // Killing itself from its own callback.
    int selfKill = 0;
    Tween self;
    self = Tween::Sequence().Append(0, 1, 1.0f, [&](float) {
        ++selfKill;
        self.Kill();
    });
    // A throwing callback stops only its own tween.
    int throws = 0;
    Tween thrower = Tween::Sequence().Append(0, 1, 1.0f, [&](float) {
        ++throws;
        throw std::runtime_error("boom");
    });
    // A negative or NaN length counts as zero.
    int nan = 0;
    Tween::Sequence().Append(0, 1, std::nanf(""), [&](float) { ++nan; });

    w.Step(5);
    World::Get().Destroy(owner);
    w.Step(5);
    EXPECT_EQ(zero, std::vector<float>{7});
    EXPECT_GE(linkedCalls, 5);
    EXPECT_LE(linkedCalls, 6);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(selfKill, 1);
    EXPECT_EQ(throws, 1);
    EXPECT_FALSE(thrower.IsActive());
    EXPECT_EQ(nan, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
}  // namespace engine
