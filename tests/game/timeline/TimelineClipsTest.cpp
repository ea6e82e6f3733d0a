// The game's pose and shader clips, played by the engine's timeline player with time advanced by
// hand (no frames needed): the fly-in through pause and resume, the move clip, the shader clip and
// a clip whose owner lacks its target.
#include <gtest/gtest.h>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/timeline/TimelinePlayer.h"
#include "game/timeline/ClipPose.h"
#include "game/timeline/TimelineData.h"

namespace Huewave::Timeline {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Moves a target and blends a material through clip timelines and compares poses and values at
// chosen seconds. Play() turns JSON into a timeline and starts it, AdvanceTo() moves its clock,
// and the clips find their target through the TimelineData on the player's object. The recorded
// start pose lives in static fields of TimelineData that all clips share, so a later start hook
// overwrites what an earlier one stored. Much of the checking is about which of play, resume and
// stop makes a clip record, jump or restore.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}
// Same rotation (q and -q are the same turn).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, const char* what) {
    // The dot product of two unit quaternions is the cosine of half the turn between them, so 1e-4
    // allows about 1.6 degrees.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-4f) << what;
}

// Collects error lines while alive.
struct Errors {
    Errors() {
        // The lambda holds `this`, so an Errors object has to stay where it was built until the
        // destructor takes the handler off.
        handler = [this](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Error) lines.push_back(m);
        };
        engine::Application::logMessageReceived.Add(handler);
    }
    ~Errors() { engine::Application::logMessageReceived.Remove(handler); }
    std::vector<std::string> lines;
    // Kept as a member because Remove needs the same delegate that was added.
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> handler;
};

class Clips : public ::testing::Test {
protected:
    Clips() {
        level = world.Create("Level");
        owner = world.Create("TimelinePlayer");
        // The parent gives the owner the path 'Level/TimelinePlayer', which the error texts are
        // checked for.
        owner->transform()->SetParent(level->transform());
        data = owner->AddComponent<TimelineData>();
        player = owner->AddComponent<engine::TimelinePlayer>();
        player->SetTimeUpdateMode(engine::TimelineUpdateMode::Manual);
        road = world.Create("Road");
        target = world.Create("Target");
        target->transform()->SetParent(road->transform());
        road->transform()->SetPosition(Vector3(0, 0, 100));  // local and world positions differ
        data->target = target->transform();
        // These are static and keep the last test's pose, so every test begins from zero and no
        // rotation.
        TimelineData::vec3Start = Vector3(0);
        TimelineData::quatStart = Quaternion(1, 0, 0, 0);
    }
    // Tests that switch the flag off rely on this to put it back for the next one.
    ~Clips() override { engine::Application::SetIsPlaying(true); }

    void Play(const std::string& json) {
        std::vector<engine::AssetError> errors;
        auto t = engine::TimelineAsset::FromJson(engine::Json::parse(json), "clips.timeline.json", errors);
        ASSERT_TRUE(errors.empty()) << errors.front().Text();
        player->Play(t);
    }
    // Advances to `seconds` on the timeline (the first advance after a play evaluates the start).
    void AdvanceTo(double seconds) {
        player->Advance(0);
        // Advance takes a difference, not a time: going from 0.5 to 2.0 passes 1.5.
        player->Advance(seconds - player->time());
    }
    engine::Transform* T() { return target->transform(); }

    engine::testing::HeadlessWorld world{engine::testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
    engine::SceneObject* level;
    engine::SceneObject* owner;
    engine::SceneObject* road;
    engine::SceneObject* target;
    TimelineData* data;
    engine::TimelinePlayer* player;
};

// Several clips go in as one string with commas between them. The default of 6 s is longer than
// any clip used here, so the timeline does not end before them.
std::string OneTrack(const std::string& clips, double duration = 6) {
    return R"({"duration": )" + std::to_string(duration) +
           R"(, "tracks": [{"type": "clip", "name": "Pose", "clips": [)" + clips + "]}]}";
}

// Covers 1 to 3 s, which puts 2.0 s at exactly half the flight.
const char* kFlyIn = R"({"type": "Huewave.Timeline.GameClipAsset", "start": 1, "duration": 2,
                         "point": [0, 0, -10], "angle": [0, 90, 0]})";

TEST_F(Clips, GameClipJumpsAtStartWaitsInItsOldRotationThenFliesBackLinearly) {
    T()->SetLocalPosition(Vector3(2, 0, 0));
    const Quaternion own = engine::Mathf::Euler(Vector3(0, 30, 0));
    T()->SetRotation(own);
    // Already the start of playback records the pose and sets the position, a full second before
    // the clip begins; only the rotation is left alone until then.
    Play(OneTrack(kFlyIn));
    ExpectNear(T()->localPosition(), Vector3(0, 0, -10), "on the point as the timeline starts");
    ExpectSameRotation(T()->rotation(), own, "the rotation waits for the clip");
    ExpectNear(TimelineData::vec3Start, Vector3(2, 0, 0), "recorded local start");
    AdvanceTo(0.5);
    ExpectNear(T()->localPosition(), Vector3(0, 0, -10), "waits before the clip");
    AdvanceTo(1.0);
    ExpectSameRotation(T()->rotation(), engine::Mathf::Euler(Vector3(0, 90, 0)), "clip's angle at its start");
    // Half of the clip has passed, so the position is midway between (0, 0, -10) and the recorded
    // (2, 0, 0): (1, 0, -5).
    AdvanceTo(2.0);
    ExpectNear(T()->localPosition(), Vector3(1, 0, -5), "halfway at half the clip");
    ExpectSameRotation(T()->rotation(),
                       engine::Mathf::Lerp(engine::Mathf::Euler(Vector3(0, 90, 0)), own, 0.5f),
                       "half-turned");
    // 1.999 of 2 s is a share of 0.9995, which gives x 1.999 and z -0.005. Past 3 s the clip
    // writes nothing more, so its last frame inside decides where the target stays.
    AdvanceTo(2.999);
    ExpectNear(T()->localPosition(), Vector3(1.999f, 0, -0.005f),
               "near the start pose at the last frame inside");
    AdvanceTo(4.0);
    ExpectNear(T()->localPosition(), Vector3(1.999f, 0, -0.005f), "nothing snaps it after the clip");
}

TEST_F(Clips, GameClipRidesThroughPauseAndResumeWithoutRecordingOrJumping) {
    T()->SetLocalPosition(Vector3(2, 0, 0));
    Play(OneTrack(kFlyIn));
    AdvanceTo(2.0);
    player->Pause();
    T()->SetLocalPosition(Vector3(7, 7, 7));  // anything that moves it meanwhile
    player->Play();                           // resume
    ExpectNear(T()->localPosition(), Vector3(7, 7, 7), "no jump to the point on resume");
    ExpectNear(TimelineData::vec3Start, Vector3(2, 0, 0), "start pose not recorded again");
    // The clock goes from 2.0 to 2.5 s, three quarters of the flight: x 1.5 and z -2.5. The (7, 7,
    // 7) set during the pause has no effect on the path.
    player->Advance(0.5);
    ExpectNear(T()->localPosition(), Vector3(1.5f, 0, -2.5f), "flight continues from the clip time");
    // A second pause and resume behave the same; a fresh play records and jumps again.
    player->Pause();
    player->Play();
    ExpectNear(TimelineData::vec3Start, Vector3(2, 0, 0), "second resume");
    // A stop, unlike a pause, makes the next play a fresh one. It records (1.5, 0, -2.5), where
    // the flight had left the target.
    player->Stop();
    player->Play();
    ExpectNear(TimelineData::vec3Start, Vector3(1.5f, 0, -2.5f), "fresh start records");
    ExpectNear(T()->localPosition(), Vector3(0, 0, -10), "fresh start jumps");
}

// Pauses its object's timeline player from a marker, as the level driver's pause marker does.
class PauseMarker : public engine::Behaviour {
public:
    void TimelinePause() { GetComponent<engine::TimelinePlayer>()->Pause(); }
    // A marker finds its method by this name, so it has to equal the "method" in the JSON.
    void Reflect(engine::FieldVisitor& v) override { v.Method("TimelinePause", &PauseMarker::TimelinePause); }
};

TEST_F(Clips, FlyInThroughRealFramesHoldsAtThePauseMarkerAndFinishesAfterTheResume) {
    // The marker looks for its method on the player's object, so the component is added before the
    // timeline plays.
    owner->AddComponent<PauseMarker>();
    player->SetTimeUpdateMode(engine::TimelineUpdateMode::GameTime);
    T()->SetLocalPosition(Vector3(2, 0, 0));
    Play(R"({"duration": 3, "tracks": [
        {"type": "clip", "name": "Fly", "clips": [{"type": "Huewave.Timeline.GameClipAsset", "start": 0,
         "duration": 2, "point": [0, 0, -10]}]},
        {"type": "marker", "name": "Signals", "markers": [{"time": 1, "method": "TimelinePause"}]}]})");
    ASSERT_TRUE(world.StepUntil([&] { return player->state() == engine::PlayState::Paused; }, 120));
    const Vector3 held = T()->localPosition();
    // The flight covers 10 units in 2 s, or 0.083 per frame, so 0.2 allows the pause to come about
    // two frames off.
    EXPECT_NEAR(held.z, -5.0f, 0.2f) << "about halfway when the marker at 1 s pauses";
    world.Step(30);
    ExpectNear(T()->localPosition(), held, "holds while paused");
    player->Play();
    ExpectNear(T()->localPosition(), held, "no jump on resume");
    ASSERT_TRUE(world.StepUntil([&] { return player->state() == engine::PlayState::Stopped; }, 180));
    // The last evaluated frame can lie shortly before the clip's end and nothing snaps the target
    // after it, so a small rest remains: up to about 0.017 in x and 0.083 in z per frame.
    EXPECT_NEAR(T()->localPosition().x, 2.0f, 0.05f) << "flew back to its start";
    EXPECT_NEAR(T()->localPosition().z, 0.0f, 0.3f);
}

TEST_F(Clips, SecondGameClipRecordsTheFirstClipsPointAsTheStart) {
    T()->SetLocalPosition(Vector3(2, 0, 0));
    Play(OneTrack(std::string(kFlyIn) + R"(, {"type": "Huewave.Timeline.GameClipAsset", "start": 4,
        "duration": 1, "point": [5, 5, 5], "angle": [0, 0, 0]})"));
    // The start hooks run in clip order: the first records (2, 0, 0) and jumps to its point, the
    // second records that point and jumps to its own. The target's real start pose is gone from
    // the shared fields by then.
    ExpectNear(TimelineData::vec3Start, Vector3(0, 0, -10), "the first clip's point");
    ExpectNear(T()->localPosition(), Vector3(5, 5, 5), "the second clip's point, set last");
    // The first clip reads the shared start only while it flies, and by now that equals its own
    // point, so it stands still.
    AdvanceTo(2.0);
    ExpectNear(T()->localPosition(), Vector3(0, 0, -10), "the first flies from its point to its point");
    // Half of the second clip: midway between (5, 5, 5) and (0, 0, -10) is (2.5, 2.5, -2.5).
    AdvanceTo(4.5);
    ExpectNear(T()->localPosition(), Vector3(2.5f, 2.5f, -2.5f), "the second flies towards the first point");
}

TEST_F(Clips, GameClipOutsidePlayPutsTheTargetBackOnStop) {
    // Has to be off before Play and Stop, since in the running game a stop leaves the target where
    // it is.
    engine::Application::SetIsPlaying(false);
    T()->SetLocalPosition(Vector3(2, 0, 0));
    Play(OneTrack(kFlyIn));
    AdvanceTo(2.0);
    player->Stop();
    ExpectNear(T()->localPosition(), Vector3(2, 0, 0), "editor preview restores");
}

TEST_F(Clips, TornDownGameClipsLeaveNoPauseHandlerBehind) {
    std::vector<engine::AssetError> errors;
    // Parsed here and not through Play(), so that one and the same asset is played twice with its
    // first playback torn down in between.
    auto t = engine::TimelineAsset::FromJson(engine::Json::parse(OneTrack(kFlyIn)), "c.json", errors);
    player->Play(t);
    player->Stop();
    player->Play(t);
    EXPECT_EQ(player->paused.Count(), 1u) << "only the live playback's clip listens";
    player->Pause();
    player->Play();
    ExpectNear(T()->localPosition(), Vector3(0, 0, -10), "resumed without a jump");
}

TEST_F(Clips, MoveClipStartsFromThePoseAtItsFirstEntryAndStandsHalfwayAtHalfTime) {
    T()->SetLocalPosition(Vector3(0, 0, 0));
    Play(OneTrack(R"({"type": "Huewave.Timeline.ClipMoveTo", "start": 2, "duration": 2,
                      "point": [4, 0, 8], "angle": [0, 90, 0]})"));
    ExpectNear(TimelineData::vec3Start, Vector3(0), "shared start pose stored at playback start");
    AdvanceTo(1.0);
    // Sets the pose at playback start, (0, 0, 0), apart from the one at the clip's entry, so the
    // next check shows which of them the move begins from.
    T()->SetLocalPosition(Vector3(2, 0, 0));  // moved by something else before the clip
    AdvanceTo(2.0);
    ExpectNear(T()->localPosition(), Vector3(2, 0, 0), "starts where it is at 2 s");
    // Half of the way from (2, 0, 0) to (4, 0, 8) is (3, 0, 4). The turn goes from no rotation,
    // which the target still had on entry.
    AdvanceTo(3.0);
    ExpectNear(T()->localPosition(), Vector3(3, 0, 4), "halfway in local position");
    ExpectSameRotation(
        T()->rotation(),
        engine::Mathf::Lerp(Quaternion(1, 0, 0, 0), engine::Mathf::Euler(Vector3(0, 90, 0)), 0.5f),
        "half-turned");
    // A resume is a playback start: it takes the pose of that moment as the move's start, while
    // re-entering the clip records nothing more.
    player->Pause();
    player->Play();
    ExpectNear(TimelineData::vec3Start, Vector3(3, 0, 4), "shared pose stored again on resume");
    // At 3.5 s three quarters of the clip have passed. Counted from the resume pose (3, 0, 4) that
    // gives (3.75, 0, 7); from the first entry at (2, 0, 0) it would be (3.5, 0, 6).
    player->Advance(0.5);
    ExpectNear(T()->localPosition(), Vector3(3.75f, 0, 7), "from the resume pose, at three quarters");
    player->Stop();
    ExpectNear(T()->localPosition(), Vector3(3.75f, 0, 7), "the running game keeps the pose on stop");
}

TEST_F(Clips, ShaderClipBlendsTheOwnMaterialAndEndsExactlyOnItsValue) {
    auto shared = std::make_shared<engine::Material>(engine::Shader::Fallback());
    shared->SetFloat("_Wet", 0.2f);
    auto* garment = world.Create("Garment");
    // The garment hangs below the target, where the clip finds its renderer.
    garment->transform()->SetParent(T());
    auto* renderer = garment->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->SetSharedMaterial(shared);
    Play(OneTrack(R"({"type": "Huewave.Timeline.ChangeShaderValue", "start": 0, "duration": 2,
                      "valueName": "_Wet", "value": 1.0})"));
    // Halfway from 0.2 to 1.0 is 0.6.
    AdvanceTo(1.0);
    EXPECT_NEAR(renderer->material()->GetFloat("_Wet"), 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Wet"), 0.2f) << "only the renderer's own copy changes";
    // The blend stands at 0.2 + 0.8 * 0.65 = 0.72 here, so the 1.0 after the stop is set by the
    // stop itself and not reached by blending.
    AdvanceTo(1.3);
    player->Stop();
    EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Wet"), 1.0f) << "exactly the value at stop";
}

TEST_F(Clips, ShaderClipWithoutRendererOrPropertyChangesNothing) {
    struct Case {
        const char* what;
        bool withRenderer;
        const char* name;
    } cases[] = {{"no skinned mesh renderer", false, "_Wet"},
                 {"a property the material lacks", true, "_Missing"},
                 {"an empty name", true, ""}};
    for (const Case& c : cases) {
        auto shared = std::make_shared<engine::Material>(engine::Shader::Fallback());
        shared->SetFloat("_Wet", 0.2f);
        engine::SkinnedMeshRenderer* renderer = nullptr;
        auto* garment = world.Create("Garment");
        garment->transform()->SetParent(T());
        if (c.withRenderer) {
            renderer = garment->AddComponent<engine::SkinnedMeshRenderer>();
            renderer->SetSharedMaterial(shared);
        }
        Play(OneTrack(std::string(R"({"type": "Huewave.Timeline.ChangeShaderValue", "start": 0, "duration": 1,
                      "valueName": ")") +
                      c.name + R"(", "value": 1.0})"));
        AdvanceTo(0.5);
        player->Stop();
        // Without a renderer there is no value to read; that case passes by playing through and
        // stopping.
        if (renderer) {
            EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Wet"), 0.2f) << c.what;
            // Setting a value must not add the property to the material either.
            EXPECT_FALSE(renderer->material()->HasProperty("_Missing")) << c.what;
        }
        // Removed at once, so the next case does not find this garment under the target as well.
        engine::DestroyImmediate(garment);
    }
}

TEST_F(Clips, ClipWhoseOwnerLacksTheTargetReportsTheOwnerPathAndPlaysOn) {
    data->target = nullptr;
    // Has to listen before Play, since an error raised while the timeline starts would be missed
    // otherwise.
    Errors errors;
    Play(OneTrack(std::string(kFlyIn) +
                  R"(, {"type": "Huewave.Timeline.ClipMoveTo", "start": 0, "duration": 1})"));
    AdvanceTo(2.0);
    EXPECT_EQ(player->state(), engine::PlayState::Playing);
    // One line for each clip after several evaluations, so a missing target is not reported again
    // on every advance. The ASSERT guards the indexing below.
    ASSERT_EQ(errors.lines.size(), 2u);
    EXPECT_EQ(errors.lines[0],
              "GameClipAsset: the TimelineData on 'Level/TimelinePlayer' has no target; the clip leaves "
              "everything as it is");
    EXPECT_NE(errors.lines[1].find("ClipMoveTo"), std::string::npos);
}

TEST_F(Clips, TimelineEntryBeyondTheListIsAnErrorNamingTheOwner) {
    Errors errors;
    // The fixture adds no timelines, so the list is empty and index 4 lies beyond it: the call
    // returns null and logs instead of reading past the end.
    EXPECT_EQ(data->GetTimeline(4), nullptr);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0],
              "TimelineData on 'Level/TimelinePlayer': no timeline 4 (timelineAssets has 0)");
}

}  // namespace
}  // namespace Huewave::Timeline
