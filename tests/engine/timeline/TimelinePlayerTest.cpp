/*
 * Plays timelines parsed from JSON in a HeadlessWorld and compares what clips and markers saw with
 * exact expectations. Play, Pause and Stop act at once, while world.Step moves time on and makes
 * the player evaluate clips and markers. Clips write to the global hook log and MarkerReceiver
 * keeps its own list of calls. Frame counts rest on a step of 1/60 s and on the first frame after
 * a fresh start evaluating time 0, so n frames reach (n - 1) / 60 s.
 */
#include "engine/timeline/TimelinePlayer.h"

#include <gtest/gtest.h>

#include "TimelineTestClips.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"

namespace engine {
namespace {

using testclips::g_hooks;
using Log = std::vector<std::string>;

// A covers 0 to 1 s and B covers 2 to 3 s, leaving a gap between them and an empty last second.
const char* kTwoClips = R"({"duration": 4, "tracks": [{"type": "clip", "name": "Clips", "clips": [
    {"type": "Test.RecordingClip", "start": 0, "duration": 1, "label": "A"},
    {"type": "Test.RecordingClip", "start": 2, "duration": 1, "label": "B"}]}]})";

// Shared setup: one object named "Director" carries both the player and the receiver of its marker
// calls. The hook log is global, so it is cleared before and after each test to keep entries from
// leaking into the next one.
class Timeline : public ::testing::Test {
protected:
    Timeline() {
        testclips::ClearHooks();
        director = world.Create("Director");
        player = director->AddComponent<TimelinePlayer>();
        receiver = director->AddComponent<testclips::MarkerReceiver>();
    }
    ~Timeline() override { testclips::ClearHooks(); }

    // Errors are kept in `parseErrors` instead of failing here, so a test can parse faulty JSON on
    // purpose. Each call replaces the list of the call before.
    std::shared_ptr<const TimelineAsset> Parse(const char* json, const char* file = "test.timeline.json") {
        std::vector<AssetError> errors;
        auto t = TimelineAsset::FromJson(Json::parse(json), file, errors);
        parseErrors = errors;
        return t;
    }
    // Swapping empties the global log, so the next Take returns only newer entries. It also ends a
    // run of Process entries: a clip still being processed logs "A:Process" once more after each
    // Take.
    Log Take() {
        Log out;
        out.swap(g_hooks);
        return out;
    }

    testing::HeadlessWorld world{testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
    SceneObject* director;
    TimelinePlayer* player;
    testclips::MarkerReceiver* receiver;
    std::vector<AssetError> parseErrors;
};

// Walks one player through its whole life. The hooks are taken after every step, so each expected
// list holds that step's entries alone. Time reaches 29/60 s at the pause, 69/60 = 1.15 s after
// leaving A and 129/60 = 2.15 s inside B. On the first Play, A's OnClipPlay waits for the first
// frame; on resume it comes within Play itself, as the time already lies inside A.
TEST_F(Timeline, TwoClipHookOrderAcrossPlayPauseInsideAClipResumeAndStop) {
    player->SetPlayableAsset(Parse(kTwoClips));
    struct Step {
        const char* what;
        std::function<void()> act;
        Log expected;
    };
    const std::vector<Step> steps = {
        {"play builds and starts every clip",
         [&] { player->Play(); },
         {"A:CreateBehaviour", "A:OnBehaviourCreate", "B:CreateBehaviour", "B:OnBehaviourCreate",
          "A:OnPlaybackStart", "B:OnPlaybackStart"}},
        {"first frame at time 0 enters A", [&] { world.Step(); }, {"A:OnClipPlay", "A:Process"}},
        {"inside A", [&] { world.Step(29); }, {"A:Process"}},
        {"pause inside A", [&] { player->Pause(); }, {"A:OnClipPause"}},
        {"paused frames evaluate nothing", [&] { world.Step(10); }, {}},
        {"resume: every clip restarts, A plays again",
         [&] { player->Play(); },
         {"A:OnPlaybackStart", "B:OnPlaybackStart", "A:OnClipPlay"}},
        {"leaving A", [&] { world.Step(40); }, {"A:Process", "A:OnClipPause"}},
        {"entering B", [&] { world.Step(60); }, {"B:OnClipPlay", "B:Process"}},
        {"stop inside B",
         [&] { player->Stop(); },
         {"B:OnClipPause", "A:OnPlaybackStop", "B:OnPlaybackStop", "A:OnBehaviourDestroy",
          "B:OnBehaviourDestroy"}},
        {"stopped frames do nothing", [&] { world.Step(5); }, {}},
    };
    double pausedAt = 0;
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(Take(), s.expected) << s.what;
        // The steps are picked by their text, so a changed text in the table must be changed here
        // too, or the check is silently skipped.
        if (std::string(s.what) == "pause inside A") pausedAt = player->time();
        if (std::string(s.what) == "paused frames evaluate nothing") {
            EXPECT_EQ(player->time(), pausedAt);
            EXPECT_EQ(player->state(), PlayState::Paused);
        }
    }
    EXPECT_EQ(player->state(), PlayState::Stopped);
    // Every active clip got its frame prepared before it was processed; data went to both clips.
    EXPECT_EQ(testclips::g_prepareFrames, testclips::g_processFrames);
    EXPECT_GT(testclips::g_prepareData, testclips::g_processFrames);
}

TEST_F(Timeline, ClipsSeeLocalTimeAndDurationInDoublePrecision) {
    player->Play(Parse(kTwoClips));
    world.Step(1 + 130);  // 130 steps of 1/60 s after the start frame: about 0.167 s into B
    ASSERT_FALSE(testclips::g_localTimes.empty());
    EXPECT_EQ(testclips::g_lastDuration, 1.0);
    // Widening the float step keeps its rounding. A double 1.0 / 60.0 differs from it by about
    // 9e-10, far more than EXPECT_DOUBLE_EQ accepts below.
    const double step = static_cast<double>(Time::deltaTime());
    EXPECT_GE(testclips::g_localTimes.front(), 0.0);
    // B is entered on the first frame at or after 2 s, so its first local time is less than one
    // step.
    EXPECT_LT(testclips::g_localTimes.front(), step);
    // Local time is the player's time minus B's start at 2 s.
    EXPECT_DOUBLE_EQ(testclips::g_localTimes.back(), player->time() - 2.0);
    for (size_t i = 1; i < testclips::g_localTimes.size(); ++i)
        EXPECT_DOUBLE_EQ(testclips::g_localTimes[i] - testclips::g_localTimes[i - 1], step);
}

TEST_F(Timeline, MarkersFireOnceAtTheFrameTheyAreCrossed) {
    player->Play(Parse(R"({"tracks": [{"type": "marker", "name": "Signals", "markers": [
        {"time": 0, "method": "Mark", "int": 0}, {"time": 0.5, "method": "Mark", "int": 1},
        {"time": 1.0, "method": "Mark", "int": 2}, {"time": 1.0, "method": "Ping"}]}]})"));
    // Read after Play and before any step, so the expected frames count from here.
    const int start = Time::frameCount();
    world.Step(100);
    // Frame start+1 evaluates time 0; at 60 frames a second 0.5 s is crossed 30 frames later.
    const std::vector<std::pair<int, int>> expected = {
        {start + 1, 0}, {start + 31, 1}, {start + 61, 2}, {-1, -1}};
    // The pair of -1 values is what Ping records. It comes last because markers at the same time
    // keep their order in the JSON.
    EXPECT_EQ(receiver->calls, expected);
    EXPECT_EQ(player->state(), PlayState::Stopped);  // the end of a timeline that does not wrap
}

// The receiver pauses the player from inside a marker call. The remaining frames must neither move
// time on nor send a second pause notification.
TEST_F(Timeline, MarkerThatPausesHoldsTheTimelineAndResumeDoesNotRefireIt) {
    receiver->onMark = [this](int n) {
        if (n == 1) player->Pause();
    };
    int pauses = 0;
    player->paused += [&](TimelinePlayer&) { ++pauses; };
    player->Play(Parse(R"({"tracks": [{"type": "marker", "name": "Signals", "markers": [
        {"time": 0.5, "method": "Mark", "int": 1}, {"time": 1.0, "method": "Mark", "int": 2}]}]})"));
    world.Step(100);
    EXPECT_EQ(player->state(), PlayState::Paused);
    EXPECT_EQ(pauses, 1);
    ASSERT_EQ(receiver->calls.size(), 1u);
    const int resumeFrame = Time::frameCount();
    player->Play();
    world.Step(100);
    ASSERT_EQ(receiver->calls.size(), 2u);
    // Time was held at 0.5 s, so the marker at 1.0 s is crossed 30 frames after resuming. An entry
    // for marker 1 here would mean it had fired again.
    EXPECT_EQ(receiver->calls[1], std::make_pair(resumeFrame + 30, 2));
}

TEST_F(Timeline, MarkersAfterAPausingMarkerInTheSameFrameWaitUntilItPlaysAgain) {
    receiver->onMark = [this](int n) {
        if (n == 1) player->Pause();
    };
    // One frame (0.183 s to 0.2 s) crosses all three; the second shares the pausing marker's time.
    player->Play(Parse(R"({"tracks": [{"type": "marker", "name": "Signals", "markers": [
        {"time": 0.19, "method": "Mark", "int": 1}, {"time": 0.19, "method": "Ping"},
        {"time": 0.195, "method": "Mark", "int": 2}]}]})"));
    // Frame 13 evaluates 12/60 = 0.2 s and meets the pausing marker; the other 17 frames run while
    // paused.
    world.Step(30);
    EXPECT_EQ(player->state(), PlayState::Paused);
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0].second, 1);
    world.Step(5);
    EXPECT_EQ(receiver->calls.size(), 1u);

    player->Play();
    world.Step();
    const int resumed = Time::frameCount();
    // The held markers fire in the first frame after resuming, in their old order, and the pausing
    // marker does not fire again.
    const std::vector<std::pair<int, int>> expected = {receiver->calls[0], {-1, -1}, {resumed, 2}};
    EXPECT_EQ(receiver->calls, expected);
    world.Step(30);
    EXPECT_EQ(receiver->calls.size(), 3u);
}

TEST_F(Timeline, MarkersHeldBackByAPauseJustBeforeALoopFireOnResumeBeforeTheNextLap) {
    receiver->onMark = [this](int n) {
        if (n == 1) player->Pause();
    };
    player->SetWrapMode(TimelineWrapMode::Loop);
    // The frame from 0.983 s reaches the end (1 s) and wraps; the next one crosses 0.01 s.
    player->Play(Parse(R"({"duration": 1, "tracks": [{"type": "marker", "name": "Signals", "markers": [
        {"time": 0.01, "method": "Mark", "int": 3}, {"time": 0.99, "method": "Mark", "int": 1},
        {"time": 0.995, "method": "Mark", "int": 2}]}]})"));
    // Frame 61 evaluates 60/60 = 1 s, the end of the lap, and marker 1 pauses the player in that
    // same frame.
    world.Step(61);
    ASSERT_EQ(player->state(), PlayState::Paused);
    // Drops the calls of the first lap, marker 3 at 0.01 s and marker 1 at 0.99 s, so that only
    // calls after the resume are compared.
    receiver->calls.clear();
    player->Play();
    world.Step();
    const int resumed = Time::frameCount();
    // One frame delivers both: marker 2, still owed from the old lap, and then marker 3, crossed
    // at 0.01 s of the new lap.
    const std::vector<std::pair<int, int>> expected = {{resumed, 2}, {resumed, 3}};
    EXPECT_EQ(receiver->calls, expected);
}

TEST_F(Timeline, EndOfTimelineStopsHoldsOrLoops) {
    // With no "duration" the end is 1 s, set by both the clip and the marker. The 130 frames below
    // reach 129/60 = 2.15 s, so a loop passes the marker twice, and the other modes pass it once.
    const char* json = R"({"tracks": [
        {"type": "clip", "name": "Clips", "clips": [{"type": "Test.RecordingClip", "start": 0, "duration": 1, "label": "A"}]},
        {"type": "marker", "name": "Signals", "markers": [{"time": 1.0, "method": "Mark", "int": 9}]}]})";
    struct Case {
        TimelineWrapMode mode;
        PlayState state;
        size_t marks;  // after a little over two seconds
        bool tornDown;
    } cases[] = {
        {TimelineWrapMode::None, PlayState::Stopped, 1, true},
        {TimelineWrapMode::Hold, PlayState::Playing, 1, false},
        {TimelineWrapMode::Loop, PlayState::Playing, 2, false},
    };
    for (const Case& c : cases) {
        // Hold and Loop leave the player running, so the previous case is stopped first. Its
        // teardown hooks are then thrown away, and its stop happens before the new counter
        // subscribes.
        player->Stop();
        receiver->calls.clear();
        Take();
        int stops = 0;
        // The delegate has a name so that the same one can be removed below. It refers to the
        // local `stops` and must not stay subscribed after this round.
        auto onStop = Delegate<void(TimelinePlayer&)>([&](TimelinePlayer&) { ++stops; });
        player->stopped += onStop;
        player->SetWrapMode(c.mode);
        player->Play(Parse(json));
        world.Step(130);
        EXPECT_EQ(player->state(), c.state) << ToString(c.state);
        EXPECT_EQ(receiver->calls.size(), c.marks) << ToString(c.state);
        const Log log = Take();
        EXPECT_EQ(!log.empty() && log.back() == "A:OnBehaviourDestroy", c.tornDown) << ToString(c.state);
        EXPECT_EQ(stops, c.tornDown ? 1 : 0);
        player->stopped -= onStop;
    }
}

TEST_F(Timeline, PauseNotificationReachesSubscribersBeforeTheResumingStart) {
    // The cast gives write access to the parsed clip, because `onCreate` is a function and cannot
    // come from JSON.
    auto t = std::const_pointer_cast<TimelineAsset>(Parse(kTwoClips));
    auto* clipA = static_cast<testclips::RecordingClip*>(t->tracks[0].clips[0].asset.get());
    clipA->onCreate = [](TimelinePlayer& p) {
        p.paused += [](TimelinePlayer&) { g_hooks.push_back("paused"); };
    };
    player->Play(t);
    world.Step(10);
    Take();
    // No frame passes between the two calls, so "paused" has to be sent from within Pause to land
    // before the new OnPlaybackStart.
    player->Pause();
    player->Play();
    EXPECT_EQ(Take(),
              (Log{"A:OnClipPause", "paused", "A:OnPlaybackStart", "B:OnPlaybackStart", "A:OnClipPlay"}));
}

TEST_F(Timeline, PlayingAnotherTimelineFromAMarkerTearsTheOldOneDownFirst) {
    auto second = Parse(R"({"duration": 1, "tracks": [{"type": "clip", "name": "Other", "clips": [
        {"type": "Test.RecordingClip", "start": 0, "duration": 1, "label": "C"}]}]})");
    // Starts the other timeline while the player is still delivering a marker of the first one.
    receiver->onMark = [&](int) { player->Play(second); };
    player->Play(Parse(R"({"duration": 3, "tracks": [
        {"type": "clip", "name": "Clips", "clips": [{"type": "Test.RecordingClip", "start": 0, "duration": 3, "label": "A"}]},
        {"type": "marker", "name": "Signals", "markers": [{"time": 0.5, "method": "Mark", "int": 1},
                                                          {"time": 0.5, "method": "Ping"}]}]})"));
    world.Step(30);  // the start frame and 29 more: 0.483 s
    Take();
    world.Step();  // crosses 0.5
    // A is processed before the marker fires. Then A is torn down completely before C is built,
    // and C's OnClipPlay waits for the next frame.
    EXPECT_EQ(Take(), (Log{"A:Process", "A:OnClipPause", "A:OnPlaybackStop", "A:OnBehaviourDestroy",
                           "C:CreateBehaviour", "C:OnBehaviourCreate", "C:OnPlaybackStart"}));
    EXPECT_EQ(receiver->calls.size(), 1u);  // the old timeline's second marker did not fire
    world.Step();
    EXPECT_EQ(Take(), (Log{"C:OnClipPlay", "C:Process"}));
    EXPECT_EQ(player->playableAsset(), second);
}

TEST_F(Timeline, UnknownClipTypesAndMethodsAreReportedWithFileAndTrackAndTheRestPlays) {
    // Created before Play so that it also collects the errors logged while the clips are being
    // built.
    testclips::ErrorLog errors;
    auto t = Parse(R"({"tracks": [
        {"type": "clip", "name": "Camera", "clips": [{"type": "Test.Nope", "start": 0, "duration": 1},
            {"type": "Test.RecordingClip", "start": 0, "duration": 1, "label": "A", "colour": 3},
            {"type": "Test.RecordingClip", "start": 0, "duration": 1, "label": "T", "throwOnCreate": true}]},
        {"type": "marker", "name": "Signals", "markers": [{"time": 0, "method": "Nope"}, {"time": 0, "method": "Mark", "int": 4}]}]})",
                   "timelines/Level1.timeline.json");
    // The clip with "throwOnCreate" parses without a fault and fails only when Play builds it, so
    // it adds no parse error.
    ASSERT_EQ(parseErrors.size(), 2u);
    EXPECT_EQ(parseErrors[0].Text(),
              "timelines/Level1.timeline.json: track 'Camera', clip 0: unknown clip type 'Test.Nope'");
    EXPECT_EQ(
        parseErrors[1].Text(),
        "timelines/Level1.timeline.json: track 'Camera', clip 1: Test.RecordingClip: unknown field 'colour'");
    player->Play(t);
    world.Step(2);
    EXPECT_TRUE(errors.Contains(
        "timelines/Level1.timeline.json: track 'Signals': no component on 'Director' has a method 'Nope'"));
    EXPECT_TRUE(errors.Contains("timelines/Level1.timeline.json: track 'Camera', clip 'Test.RecordingClip'"));
    EXPECT_TRUE(errors.Contains("not implemented"));
    // Only Mark was recorded; the marker with the unknown method at the same time did not hold it
    // back.
    EXPECT_EQ(receiver->calls.size(), 1u);
    EXPECT_NE(std::find(g_hooks.begin(), g_hooks.end(), "A:Process"), g_hooks.end());
}

TEST_F(Timeline, ActivationTrackSwitchesItsObjectInsideItsClips) {
    SceneObject* cams = world.Create("Cams");
    SceneObject* cam1 = world.Create("Cam1");
    // Parenting makes the binding path "Cams/Cam1" lead to this object.
    cam1->transform()->SetParent(cams->transform(), false);
    cam1->SetActive(false);
    player->Play(
        Parse(R"({"duration": 2, "tracks": [{"type": "activation", "name": "Cam 1", "binding": "Cams/Cam1",
        "postPlayback": "Active", "clips": [{"start": 0.5, "duration": 0.5}]}]})"));
    // The frames add up to 1, 30, 31, 60, 61, 120 and 121, which evaluate about 0, 0.483, 0.5,
    // 0.983, 1, 1.983 and 2 s. The object is on from 0.5 s and already off again at 1 s, so a
    // clip's end is not part of it.
    struct Check {
        int frames;
        bool active;
    } checks[] = {{1, false}, {29, false}, {1, true}, {29, true}, {1, false}, {59, false}, {1, true}};
    // The last step reaches the end: the track leaves its object switched on.
    for (const Check& c : checks) {
        world.Step(c.frames);
        EXPECT_EQ(cam1->activeSelf(), c.active) << player->time();
    }
    EXPECT_EQ(player->state(), PlayState::Stopped);
}

TEST_F(Timeline, SwitchingThePlayerOffStopsItsPlayback) {
    player->Play(Parse(kTwoClips));
    world.Step(3);
    Take();
    // Disabling tears down as Stop does. B was never entered and gets no OnClipPause, but it was
    // started and built, so it still gets OnPlaybackStop and OnBehaviourDestroy.
    player->SetEnabled(false);
    EXPECT_EQ(Take(), (Log{"A:OnClipPause", "A:OnPlaybackStop", "B:OnPlaybackStop", "A:OnBehaviourDestroy",
                           "B:OnBehaviourDestroy"}));
    EXPECT_EQ(player->state(), PlayState::Stopped);
}

}  // namespace
}  // namespace engine
