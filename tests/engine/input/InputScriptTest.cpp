/*
 * Runs input scripts, one JSON object a line, through parsing, loading and the main loop, and
 * checks what a behaviour then observes. Parse yields a script or fills an error string that
 * starts with the source name and line; Load reports the path and the reason instead. A parsed
 * script is handed to MainLoop before the first Step, and a probe created before that step logs
 * its input state at each Update, so whole frames can be compared as strings. The script and the
 * click resolver are set through static calls, not on the world.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/MainLoop.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

// Records, per frame, what Update saw of the pointer, touch 0 and key Q.
class InputProbe : public engine::Behaviour {
public:
    std::vector<std::string> seen;
    void Update() override {
        std::string s = std::to_string(engine::Time::frameCount()) + ":";
        // The three button states are tested independently, so a press frame logs both "down" and
        // "held", while a release frame logs "up" alone.
        if (engine::Input::GetMouseButtonDown(0)) s += " down";
        if (engine::Input::GetMouseButton(0)) s += " held";
        if (engine::Input::GetMouseButtonUp(0)) s += " up";
        if (engine::Input::touchCount() > 0)
            s += " touch" + std::to_string(static_cast<int>(engine::Input::GetTouch(0).phase));
        if (engine::Input::GetKeyDown(engine::KeyCode::Q)) s += " Qdown";
        if (engine::Input::GetKey(engine::KeyCode::Q)) s += " Q";
        if (engine::Input::GetKeyUp(engine::KeyCode::Q)) s += " Qup";
        const auto p = engine::Input::mousePosition();
        s += " @" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
        seen.push_back(s);
    }
    // These entries carry no frame number and take a slot in the same list, so their position
    // shows when the callback ran relative to Update.
    void OnApplicationPause(bool p) override { seen.push_back(p ? "paused" : "resumed"); }
};

TEST(InputScript, ReplaysPointerTouchKeysAndAppEventsAtTheirFrames) {
    engine::testing::HeadlessWorld w;
    std::string error;
    // Frame 5 is listed before frame 4 and a blank line sits in between: events are replayed by
    // frame number, not by line order, and blank lines are accepted.
    auto script = engine::InputScript::Parse(R"({"frame": 2, "down": [10, 20]}
{"frame": 3, "move": [30, 20]}
{"frame": 5, "up": [30, 25]}
{"frame": 4, "key": "Q"}

{"frame": 6, "pause": true})",
                                             "t.jsonl", &error);
    ASSERT_TRUE(script) << error;
    engine::MainLoop::SetInputScript(std::make_shared<engine::InputScript>(std::move(*script)));
    auto* probe = w.Create("P")->AddComponent<InputProbe>();
    w.Step(7);
    // A "key" event is a one-frame press: Q goes down on frame 4 and up on frame 5 without a
    // release in the script. The pause of frame 6 arrives before that frame's Update, which still
    // runs, as does frame 7. The pointer keeps its last position once released.
    const std::vector<std::string> expected = {
        "1: @0,0",
        "2: down held touch0 @10,20",     // Began
        "3: held touch1 @30,20",          // Moved
        "4: held touch2 Qdown Q @30,20",  // Stationary
        "5: up touch3 Qup @30,25",        // Ended; a released key is no longer held
        "paused",
        "6: @30,25",
        "7: @30,25",
    };
    EXPECT_EQ(probe->seen, expected);
}

TEST(InputScript, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{\"frame\": 1, \"down\": [1]}", "t.jsonl:1: \"down\" needs [x, y] in pixels"},
        {"\n{\"frame\": 0, \"up\": null}", "t.jsonl:2: \"frame\" must be a frame number from 1"},
        {"{\"frame\": 1, \"jump\": true}", "t.jsonl:1: unknown event 'jump'"},
        {"{\"frame\": 1, \"key\": \"Nope\"}", "t.jsonl:1: \"key\" needs a key name such as \"Q\""},
        {"{\"frame\": 1, \"down\": [1, 2], \"up\": [1, 2]}", "t.jsonl:1: one event a line"},
        {"[1, 2]", "t.jsonl:1: not a JSON object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::InputScript::Parse(c.text, "t.jsonl", &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(InputScript, LoadRefusesWhatCannotBeAScript) {
    engine::testing::HeadlessWorld w;
    // The last path is a device that never ends, so the read has to stop at a byte limit, 16 *
    // 1024 * 1024 = 16777216, rather than wait for the end of the file.
    const struct {
        std::string path;
        const char* error;
    } cases[] = {
        {w.dataPath(), "is a folder, not a file"},
        {w.dataPath() + "/absent.jsonl", "No such file"},
        {"/dev/zero", "is longer than 16777216 bytes"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::InputScript::Load(c.path, &error)) << c.path;
        EXPECT_NE(error.find(c.path + ": cannot read the input script: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(InputScript, ClickPressesAndReleasesAtTheResolvedCentre) {
    engine::testing::HeadlessWorld w({.quietConsole = true});
    // Stands in for the lookup from object name to screen position; an empty optional means the
    // name is unknown.
    engine::Input::SetClickResolver([](const std::string& name) -> std::optional<engine::Vector2> {
        if (name == "Button_Start") return engine::Vector2(100, 200);
        return std::nullopt;
    });
    std::string error;
    auto script = engine::InputScript::Parse(
        "{\"frame\": 2, \"click\": \"Button_Start\"}\n"
        "{\"frame\": 4, \"click\": \"Nowhere\"}",
        "t.jsonl", &error);
    ASSERT_TRUE(script) << error;
    engine::MainLoop::SetInputScript(std::make_shared<engine::InputScript>(std::move(*script)));
    auto* probe = w.Create("P")->AddComponent<InputProbe>();
    w.Step(5);
    // The resolver is not owned by the world, so it is cleared before the checks and does not
    // carry over into later tests.
    engine::Input::SetClickResolver(nullptr);
    // With no pause entries in this run, seen[i] belongs to frame i + 1. One click spans two
    // frames: pressed on frame 2, released on frame 3.
    EXPECT_EQ(probe->seen[1], "2: down held touch0 @100,200");
    EXPECT_EQ(probe->seen[2], "3: up touch3 @100,200");
    // A click accepted on frame 4 would show "up" here; its absence and the unchanged position
    // show that nothing was pressed.
    EXPECT_EQ(probe->seen[4], "5: @100,200") << "an unknown object is reported and not clicked";
}

}  // namespace
