// Clips that keep their logic in the asset: which hooks reach the asset through its behaviour
// across play, pause, resume and stop, the pose clip's moments and the material clip's sharing.
#include <gtest/gtest.h>

#include "../RunLevel.h"
#include "engine/core/Application.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timeline/ClipRegistry.h"
#include "engine/timeline/TimelinePlayer.h"
#include "game/player/Player.h"
#include "game/timeline/ClipAssetBehaviour.h"
#include "game/timeline/ClipBehaviourAsset.h"
#include "game/timeline/TimelineData.h"

namespace Huewave::Timeline {
namespace {

// Plays small JSON timelines with time advanced by hand and checks what the clips' assets receive
// and what they change. Play() wraps clip descriptions in a track, their type names lead to the
// registered asset classes, and each asset is asked for the behaviour that runs it.
// RecordingAssetClip notes its hooks in this list, and Take() empties it, so a check sees only
// what came since the one before. The list is global because the assets are made from JSON and the
// tests hold no pointer to them.
std::vector<std::string> g_assetHooks;

// Logs every hook that reaches the asset.
class RecordingAssetClip : public ClipBehaviourAsset {
public:
    std::unique_ptr<engine::ClipBehaviour> CreateBehaviour(engine::ClipPlayback&,
                                                           engine::SceneObject*) override {
        // Initial gives the behaviour this asset to pass hooks on to; without it nothing would be
        // logged.
        auto b = std::make_unique<ClipAssetBehaviour>();
        b->Initial(this);
        return b;
    }
    // The hooks that are expected not to arrive log as well, so one passed on by mistake shows up
    // as an extra entry.
    void OnClipPause(engine::ClipPlayback&, const engine::FrameInfo&) override { Log("OnClipPause"); }
    void OnClipPlay(engine::ClipPlayback&, const engine::FrameInfo&) override { Log("OnClipPlay"); }
    void OnPlaybackStart(engine::ClipPlayback&) override { Log("OnPlaybackStart"); }
    void OnPlaybackStop(engine::ClipPlayback&) override { Log("OnPlaybackStop"); }
    void OnBehaviourCreate(engine::ClipPlayback&) override { Log("OnBehaviourCreate"); }
    void OnBehaviourDestroy(engine::ClipPlayback&) override { Log("OnBehaviourDestroy"); }
    void PrepareClipData(engine::ClipPlayback&, const engine::FrameInfo&) override { Log("PrepareClipData"); }
    void PrepareClipFrame(engine::ClipPlayback&, const engine::FrameInfo&) override {
        Log("PrepareClipFrame");
    }
    void ProcessClipFrame(engine::ClipPlayback&, const engine::FrameInfo&, engine::SceneObject*) override {
        Log("ProcessClipFrame");
    }

private:
    static void Log(const char* hook) { g_assetHooks.push_back(hook); }
};
// The tests' JSON names the clip by this string in "type", so both have to match exactly.
HUEWAVE_CLIP(RecordingAssetClip, "Test.RecordingAssetClip");

// A clip type that forgot to override CreateBehaviour.
class ForgetfulClip : public ClipBehaviourAsset {};
HUEWAVE_CLIP(ForgetfulClip, "Test.ForgetfulClip");

class AssetClips : public ::testing::Test {
protected:
    AssetClips() {
        // The list outlives a test, so entries left by an earlier one are dropped here.
        g_assetHooks.clear();
        owner = world.Create("TimelinePlayer");
        data = owner->AddComponent<TimelineData>();
        player = owner->AddComponent<engine::TimelinePlayer>();
        // Time moves only through Advance, which puts each check at an exact second.
        player->SetTimeUpdateMode(engine::TimelineUpdateMode::Manual);
    }
    // The flag is global and one test turns it off; putting it back here works even when that test
    // ends early.
    ~AssetClips() override { engine::Application::SetIsPlaying(true); }

    void Play(const std::string& clips) {
        std::vector<engine::AssetError> errors;
        auto t = engine::TimelineAsset::FromJson(
            engine::Json::parse(R"({"duration": 6, "tracks": [{"type": "clip", "name": "C", "clips": [)" +
                                clips + "]}]}"),
            "asset.timeline.json", errors);
        ASSERT_TRUE(errors.empty()) << errors.front().Text();
        player->Play(t);
    }
    void AdvanceTo(double seconds) {
        // The zero step evaluates the start of a fresh play, so the second call is a plain move by
        // the difference: from 0.5 to 1.5 it advances 1.0.
        player->Advance(0);
        player->Advance(seconds - player->time());
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(g_assetHooks);
        return out;
    }

    engine::testing::HeadlessWorld world{engine::testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
    Huewave::testing::RunLevel level{world};
    engine::SceneObject* owner;
    TimelineData* data;
    engine::TimelinePlayer* player;
};

using Hooks = std::vector<std::string>;

TEST_F(AssetClips, OnlyPlaybackStartStopAndClipPlayReachTheAssetThroughPauseAndResume) {
    Play(R"({"type": "Test.RecordingAssetClip", "start": 1, "duration": 2})");
    // The rows run in order on one player. The clip covers 1 to 3 s, so a resume at 1.5 s brings
    // OnClipPlay again, while Advance(2.0) ends at 3.5 s and the resume there brings
    // OnPlaybackStart alone. Pausing and leaving stay empty because the behaviour does not pass
    // OnClipPause on.
    const struct {
        const char* what;
        std::function<void()> act;
        Hooks expected;
    } steps[] = {
        {"play", [] {}, {"OnPlaybackStart"}},
        {"before the clip", [&] { AdvanceTo(0.5); }, {}},
        {"enter the clip", [&] { AdvanceTo(1.5); }, {"OnClipPlay"}},
        {"pause inside it", [&] { player->Pause(); }, {}},
        {"resume inside it", [&] { player->Play(); }, {"OnPlaybackStart", "OnClipPlay"}},
        {"leave it", [&] { player->Advance(2.0); }, {}},
        {"pause outside it", [&] { player->Pause(); }, {}},
        {"resume outside it", [&] { player->Play(); }, {"OnPlaybackStart"}},
        {"stop", [&] { player->Stop(); }, {"OnPlaybackStop"}},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(Take(), s.expected) << s.what;
    }
}

TEST_F(AssetClips, ClipTypeWithoutCreateBehaviourFailsAtTheBuildAndTheRestPlays) {
    Play(R"({"type": "Test.ForgetfulClip", "start": 0, "duration": 1},
            {"type": "Test.RecordingAssetClip", "start": 0, "duration": 1})");
    EXPECT_EQ(player->state(), engine::PlayState::Playing);
    // Nothing has been advanced yet, so OnPlaybackStart is all the working clip has logged,
    // although it begins at 0.
    EXPECT_EQ(Take(), Hooks{"OnPlaybackStart"});
}

TEST_F(AssetClips, PoseClipSetsThePoseAtPlaybackStartAndAgainOnEveryResume) {
    // Both start hooks run inside Play(), whatever the clips' start times: 4 is written first and
    // 5 over it, five seconds before the second clip begins.
    Play(R"({"type": "Huewave.Timeline.AnimatorGirlPlay", "start": 0, "duration": 1, "m_Pose": 4},
            {"type": "Huewave.Timeline.AnimatorGirlPlay", "start": 5, "duration": 1, "m_Pose": 5})");
    EXPECT_EQ(level.girl->GetInteger("Pose"), 5) << "the later clip's start hook runs last, at once";
    AdvanceTo(0.5);
    // Neither clip uses 0, so the next write shows. At 0.5 s the first clip is the active one, yet
    // the resume gives 5, because both start hooks run again in order.
    level.girl->SetInteger("Pose", 0);
    player->Pause();
    EXPECT_EQ(level.girl->GetInteger("Pose"), 0);
    player->Play();
    EXPECT_EQ(level.girl->GetInteger("Pose"), 5) << "set again on resume";
}

TEST_F(AssetClips, MaterialClipMakesTheDisplayShareTheGarmentsOwnMaterialAndKeepsIt) {
    level.context->player = std::make_shared<PlayerCode::Player>();
    auto* display = world.Create("Display")->AddComponent<engine::MeshRenderer>();
    auto original = std::make_shared<engine::Material>(engine::Shader::Fallback());
    display->SetSharedMaterial(original);
    data->meshRenderer = display;
    // Taken before the clip runs, because the first call of material() gives the garment an
    // instance of its own that has to be told apart from this one.
    const std::shared_ptr<engine::Material> garmentShared = level.garment->sharedMaterial();
    Play(R"({"type": "Huewave.Timeline.ChangeMaterial", "start": 1, "duration": 1})");
    AdvanceTo(0.5);
    EXPECT_EQ(display->sharedMaterial(), original) << "waits for the clip";
    AdvanceTo(1.5);
    ASSERT_NE(display->sharedMaterial(), nullptr);
    EXPECT_EQ(display->sharedMaterial(), level.garment->material()) << "one and the same object";
    EXPECT_NE(level.garment->material(), garmentShared) << "the garment's own instance, made on first access";
    player->Stop();
    EXPECT_EQ(display->sharedMaterial(), level.garment->material()) << "the running game keeps it";
}

TEST_F(AssetClips, MaterialClipOutsidePlayRestoresTheMaterialOfTheLastPlaybackStart) {
    // Outside play the clip undoes its change on stop, where the running game keeps it.
    engine::Application::SetIsPlaying(false);
    level.context->player = std::make_shared<PlayerCode::Player>();
    auto* display = world.Create("Display")->AddComponent<engine::MeshRenderer>();
    auto first = std::make_shared<engine::Material>(engine::Shader::Fallback());
    auto second = std::make_shared<engine::Material>(engine::Shader::Fallback());
    display->SetSharedMaterial(first);
    data->meshRenderer = display;
    Play(R"({"type": "Huewave.Timeline.ChangeMaterial", "start": 0, "duration": 2})");
    AdvanceTo(0.5);
    player->Pause();
    // Swapped during the pause, so that the materials present at the first start and at the resume
    // differ and the restore shows which one was recorded last.
    display->SetSharedMaterial(second);
    player->Play();  // a playback start: `second` is the material to restore now
    // Cleared so that `second` can only come back through the restore in Stop.
    display->SetSharedMaterial(nullptr);
    player->Stop();
    EXPECT_EQ(display->sharedMaterial(), second);
}

TEST_F(AssetClips, MaterialClipWithoutADisplayRendererDoesNothing) {
    level.context->player = std::make_shared<PlayerCode::Player>();
    // data->meshRenderer stays unset in this test. The check at the end reads sharedMaterial(),
    // since asking for material() would itself make the instance.
    const std::shared_ptr<engine::Material> garmentShared = level.garment->sharedMaterial();
    Play(R"({"type": "Huewave.Timeline.ChangeMaterial", "start": 0, "duration": 1})");
    AdvanceTo(0.5);
    player->Stop();
    EXPECT_EQ(level.garment->sharedMaterial(), garmentShared) << "not even the garment's instance is made";
}

}  // namespace
}  // namespace Huewave::Timeline
