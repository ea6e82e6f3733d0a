// TimelineData and GameEndPlay as a level file authors them: references by object path, timelines
// by asset path (one of them missing), and a timeline index the level does not have.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/core/WorldInternal.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/player/GameEndPlay.h"
#include "game/timeline/TimelineData.h"

namespace Huewave::Timeline {
namespace {

namespace fs = std::filesystem;

// An assets folder of its own for the test, with one timeline in it.
struct TempAssets {
    // The old root is stored in `saved` before SetRoot replaces it, so the destructor can put it
    // back. The process id in the folder name keeps test processes that run at the same time out
    // of each other's files.
    TempAssets() : saved(engine::AssetPaths::Root()) {
        root = fs::temp_directory_path() / ("huewave-timelinedata-" + std::to_string(::getpid()));
        fs::create_directories(root / "timelines");
        // The stream is a temporary, so it is flushed and closed at the end of this statement, and
        // the timeline is complete on disk before the root points at it.
        std::ofstream(root / "timelines/Intro.timeline.json")
            << R"({"duration": 3, "tracks": [{"type": "clip", "name": "Fly", "clips": [
                  {"type": "Huewave.Timeline.GameClipAsset", "start": 0, "duration": 2, "point": [0, 0, -5]}]}]})";
        engine::AssetPaths::SetRoot(root.string());
    }
    ~TempAssets() {
        // The root goes back first, so it does not name a folder that has been deleted.
        engine::AssetPaths::SetRoot(saved);
        fs::remove_all(root);
    }
    fs::path root;
    std::string saved;
};

// Collects the log's error messages for as long as it lives. The handler holds `this`, so an
// instance must stay where it was built until its destructor unsubscribes.
struct ErrorLines {
    ErrorLines() {
        handler = [this](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Error) lines.push_back(m);
        };
        // The delegate is kept as a member because Remove needs the same one that was added.
        engine::Application::logMessageReceived.Add(handler);
    }
    ~ErrorLines() { engine::Application::logMessageReceived.Remove(handler); }
    bool Contains(const std::string& part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> handler;
};

TEST(TimelineDataScene, AuthoredReferencesAndTimelinesLoadAndAMissingEntryIsReported) {
    // Declared first and so destroyed last: the log handler is removed and the assets root
    // restored while the world still exists.
    engine::testing::HeadlessWorld world{engine::testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
    TempAssets assets;
    ErrorLines errors;
    const engine::Json doc = engine::Json::parse(R"({"objects": [
        {"name": "Node_Move", "children": [{"name": "Node_Player"}]},
        {"name": "Display", "components": [{"type": "Engine.MeshRenderer"}]},
        {"name": "WinFx", "active": false},
        {"name": "TimelinePlayer", "components": [
            {"type": "Huewave.Timeline.TimelineData", "target": "Node_Move", "meshRenderer": "Display",
             "timelineAssets": ["timelines/Intro.timeline.json", "timelines/Missing.timeline.json"]},
            {"type": "Huewave.PlayerCode.GameEndPlay", "arrWinFx": ["WinFx"], "szWinAnimPose": 4,
             "szLoseAnimPose": 3}]}]})");
    std::vector<engine::AssetError> loadErrors;
    std::vector<engine::SceneObject*> built =
        engine::SceneFile::Build(doc, "level.scene.json", world.scene(), nullptr, loadErrors);
    engine::WorldInternal::FinishBuild(built);
    // An ASSERT, because the next check indexes the first entry.
    ASSERT_EQ(loadErrors.size(), 1u) << "the missing timeline, reported by the level's load";
    EXPECT_NE(loadErrors[0].Text().find("timelineAssets[1]: timeline 'timelines/Missing.timeline.json'"),
              std::string::npos)
        << loadErrors[0].Text();
    auto named = [&](const char* name) { return engine::SceneObject::Find(name); };

    auto* data = named("TimelinePlayer")->GetComponent<TimelineData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->target.get(), named("Node_Move")->transform());
    EXPECT_EQ(data->meshRenderer.get(), named("Display")->GetComponent<engine::MeshRenderer>());
    // The timeline that fails to load keeps its slot, so indexes still match the authored list: 0
    // is Intro, 1 is null.
    ASSERT_EQ(data->timelineAssets.size(), 2u);
    ASSERT_NE(data->GetTimeline(0), nullptr);
    EXPECT_EQ(data->GetTimeline(0)->tracks[0].clips.size(), 1u);
    EXPECT_EQ(data->GetTimeline(1), nullptr);
    // `errors` has listened since before the build, so this holds whether the line is logged
    // during the load or by the lookup above.
    EXPECT_TRUE(errors.Contains(
        "TimelineData on 'TimelinePlayer': timeline 1 ('timelines/Missing.timeline.json') did not load"));
    // Index 3 lies past the two entries, so the lookup returns null and the message gives both
    // numbers, unlike slot 1, which exists but is empty.
    EXPECT_EQ(data->GetTimeline(3), nullptr);
    EXPECT_TRUE(errors.Contains("TimelineData on 'TimelinePlayer': no timeline 3 (timelineAssets has 2)"));

    auto* end = named("TimelinePlayer")->GetComponent<PlayerCode::GameEndPlay>();
    ASSERT_NE(end, nullptr);
    ASSERT_EQ(end->arrWinFx.size(), 1u);
    // WinFx is authored inactive, so this also shows that a reference by path resolves to an
    // inactive object.
    EXPECT_EQ(end->arrWinFx[0]->name(), "WinFx");
    // The win pose is authored as 4, so reading the wrong one of the two fields would show here.
    EXPECT_EQ(end->szLoseAnimPose, 3);
}

}  // namespace
}  // namespace Huewave::Timeline
