/*
 * Feeds scripted input into the frame loop and checks what game code sees in each frame. Text is
 * parsed into a script, the script is handed to the main loop, and a probe component notes the
 * input state in every Update while the world steps. The parser is also tested alone, on exact
 * error messages, recording headers and files cut short. The click resolver and the feed observer
 * are set on Input itself, so the tests that install them clear them again.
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
    // Builds one line a frame in a fixed order, since the tests compare whole strings. Down, held
    // and up are asked separately because a press frame reports both down and held, while a
    // release frame reports only up.
    void Update() override {
        std::string s = std::to_string(engine::Time::frameCount()) + ":";
        if (engine::Input::GetMouseButtonDown(0)) s += " down";
        if (engine::Input::GetMouseButton(0)) s += " held";
        if (engine::Input::GetMouseButtonUp(0)) s += " up";
        // The phase is written as its number: in the expected lines below 0 is began, 1 moved, 2
        // stationary and 3 ended.
        if (engine::Input::touchCount() > 0)
            s += " touch" + std::to_string(static_cast<int>(engine::Input::GetTouch(0).phase));
        if (engine::Input::GetKeyDown(engine::KeyCode::Q)) s += " Qdown";
        if (engine::Input::GetKey(engine::KeyCode::Q)) s += " Q";
        if (engine::Input::GetKeyUp(engine::KeyCode::Q)) s += " Qup";
        const auto p = engine::Input::mousePosition();
        s += " @" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
        seen.push_back(s);
    }
    // Goes into the same list as the Update lines, so the test also sees whether the pause arrives
    // before or after that frame's Update.
    void OnApplicationPause(bool p) override { seen.push_back(p ? "paused" : "resumed"); }
};

TEST(InputScript, ReplaysPointerTouchKeysAndAppEventsAtTheirFrames) {
    engine::testing::HeadlessWorld w;
    std::string error;
    // The line for frame 5 stands before the one for frame 4, and a blank line follows: events
    // play by their frame number, not by their place in the text, and empty lines are skipped.
    auto script = engine::InputScript::Parse(R"({"frame": 2, "down": [10, 20]}
{"frame": 3, "move": [30, 20]}
{"frame": 5, "up": [30, 25]}
{"frame": 4, "key": "Q"}

{"frame": 6, "pause": true})",
                                             "t.jsonl", &error);
    ASSERT_TRUE(script) << error;
    // The parsed script is moved out here, so it must not be read afterwards.
    engine::MainLoop::SetInputScript(std::make_shared<engine::InputScript>(std::move(*script)));
    auto* probe = w.Create("P")->AddComponent<InputProbe>();
    w.Step(7);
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
        // The message must open its reason with the path, and the next check looks for the reason
        // itself.
        EXPECT_NE(error.find(c.path + ": cannot read the input script: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(InputScript, ClickPressesAndReleasesAtTheResolvedCentre) {
    engine::testing::HeadlessWorld w({.quietConsole = true});
    // Stands in for the lookup of an object's position on screen: one known name gives a point,
    // and any other gives nothing.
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
    // The resolver would otherwise stay set for tests that run after this one.
    engine::Input::SetClickResolver(nullptr);
    // The list starts at frame 1, so index 1 is frame 2. One click line makes a press in its own
    // frame and the release in the next, as game code needs to see both.
    EXPECT_EQ(probe->seen[1], "2: down held touch0 @100,200");
    EXPECT_EQ(probe->seen[2], "3: up touch3 @100,200");
    // Had the click of frame 4 been carried out, frame 5 would show its release; the pointer also
    // stays where the first click left it.
    EXPECT_EQ(probe->seen[4], "5: @100,200") << "an unknown object is reported and not clicked";
}

}  // namespace

namespace {

// Records, per frame, the step and whether Q is held.
class StepProbe : public engine::Behaviour {
public:
    std::vector<std::pair<float, bool>> seen;
    void Update() override {
        // Takes the unscaled step, the one that the script's "dt" sets.
        seen.emplace_back(engine::Time::unscaledDeltaTime(), engine::Input::GetKey(engine::KeyCode::Q));
    }
};

}  // namespace

TEST(InputScript, ARecordingGivesItsOpeningStepsHeldKeysScreenSizesAndEnd) {
    engine::testing::HeadlessWorld w;
    std::string error;
    // Lines without "frame" form the opening and have to come first: the seed, screen, scene and
    // first step, then the saved files. Frame lines follow, and several may share one frame, such
    // as the key release and the new screen size in frame 4.
    auto script = engine::InputScript::Parse(
        R"({"recording": 1, "seed": 4294967295, "screen": [270, 480], "scene": "Level_2", "dt": 0.02}
{"file": "SaveData_1", "base64": "AAE="}
{"frame": 2, "keydown": "Q"}
{"frame": 3, "dt": 0.05}
{"frame": 4, "keyup": "Q"}
{"frame": 4, "screen": [300, 200]}
{"frame": 5, "dt": 0.025}
{"frame": 6}
{"frame": 6, "end": true}
)",
        "r.jsonl", &error);
    ASSERT_TRUE(script) << error;
    const auto& h = script->header();
    EXPECT_EQ(h.recording, 1);
    // The largest 32-bit unsigned value, which a signed int on the way would not hold.
    EXPECT_EQ(h.seed, 4294967295u);
    ASSERT_TRUE(h.screen);
    EXPECT_EQ(h.screen->width, 270);
    EXPECT_EQ(h.scene, "Level_2");
    ASSERT_EQ(h.files.size(), 1u);
    EXPECT_EQ(h.files[0].first, "SaveData_1");
    EXPECT_EQ(script->lastFrame(), 6);
    EXPECT_TRUE(script->hasEnd());
    // Gives a size only for a frame in which the script changes it. The opening's 270 by 480 is
    // found in the header instead.
    EXPECT_FALSE(script->ScreenAt(3));
    ASSERT_TRUE(script->ScreenAt(4));
    EXPECT_EQ(script->ScreenAt(4)->height, 200);
    EXPECT_TRUE(script->warnings().empty());

    // Moves the script away, so everything read from it or through h has to come before this line.
    engine::MainLoop::SetInputScript(std::make_shared<engine::InputScript>(std::move(*script)));
    auto* probe = w.Create("P")->AddComponent<StepProbe>();
    w.Step(6);
    // The frame loop takes each frame's step from the script over its own fixed step.
    const std::vector<std::pair<float, bool>> expected = {{0.02f, false}, {0.02f, true},   {0.05f, true},
                                                          {0.05f, false}, {0.025f, false}, {0.025f, false}};
    // A step holds until the next "dt": 0.02 for frames 1 and 2, 0.05 for 3 and 4, then 0.025. Q
    // reads as held in frames 2 and 3 and no longer in frame 4, where it is released.
    EXPECT_EQ(probe->seen, expected);
}

TEST(InputScript, ACutShortLastLinePlaysUpToItAndEveryOtherFaultNamesItsLine) {
    const std::string opening = "{\"recording\": 1, \"seed\": 1, \"screen\": [540, 960]}\n";
    std::string error;
    // The text stops inside its third line with no line break after it, which is how a file looks
    // when writing was interrupted. That line is given up with a warning, so the last frame is 5
    // and not 9.
    auto cut = engine::InputScript::Parse(opening + "{\"frame\": 5, \"down\": [1, 2]}\n{\"frame\": 9, \"mo",
                                          "r.jsonl", &error);
    ASSERT_TRUE(cut) << error;
    EXPECT_EQ(cut->lastFrame(), 5);
    ASSERT_EQ(cut->warnings().size(), 1u);
    EXPECT_EQ(cut->warnings()[0], "r.jsonl:3: cut short; playing up to the line before");

    struct Case {
        // Each text holds one fault. In the last case the blame falls on the line with the end,
        // though only the later event shows that it came too early.
        std::string text;
        const char* error;
    } cases[] = {
        // A broken line with more after it was edited, not cut: refused.
        {opening + "{\"frame\": 9, \"mo\n{\"frame\": 10, \"up\": null}\n", "r.jsonl:2: not a JSON object"},
        {"{\"frame\": 1, \"up\": null}\n{\"seed\": 3}\n",
         "r.jsonl:2: a line without \"frame\" belongs before the first event"},
        {"{\"seed\": -1}\n", "r.jsonl:1: \"seed\" must be a whole number from 0 to 4294967295"},
        {"{\"recording\": 2}\n", "r.jsonl:1: \"recording\" must be 1 (the format this game writes)"},
        {"{\"screen\": [0, 960]}\n", "r.jsonl:1: \"screen\" needs [width, height] in pixels, 1 to 8192"},
        {"{\"file\": \"../SaveData_1\", \"base64\": \"\"}\n",
         "r.jsonl:1: \"file\" needs a plain file name of the data folder"},
        {"{\"file\": \"SaveData_1\"}\n", "r.jsonl:1: \"file\" and \"base64\" go together on one line"},
        {"{\"speed\": 2}\n", "r.jsonl:1: unknown key 'speed' (a line without \"frame\" opens a recording)"},
        {"{\"frame\": 3, \"dt\": 0}\n", "r.jsonl:1: \"dt\" needs a step in seconds, above 0 and at most 1"},
        {"{\"frame\": 3, \"keyup\": \"Nope\"}\n", "r.jsonl:1: \"keyup\" needs a key name such as \"Q\""},
        {"{\"frame\": 3, \"end\": true}\n{\"frame\": 4, \"up\": null}\n",
         "r.jsonl:1: the end at frame 3 comes before an event at frame 4"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(engine::InputScript::Parse(c.text, "r.jsonl", &error)) << c.text;
        // Finding the text at position 0 makes this a test of the beginning, so a message may
        // carry further detail after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(Input, TheFeedObserverSeesEachEventOnceAtTheFrameItWasFedIn) {
    engine::testing::HeadlessWorld w;
    std::vector<std::string> seen;
    // Notes the frame number and the kind as a number, and refers to the local list, so it must be
    // removed before the list goes away.
    engine::Input::SetFeedObserver([&](const engine::InputEvent& e) {
        seen.push_back(std::to_string(engine::Time::frameCount()) + ":" +
                       std::to_string(static_cast<int>(e.kind)));
    });
    auto* probe = w.Create("P")->AddComponent<InputProbe>();
    // A release and a new press in one frame: the press is held over to the next frame.
    engine::Input::PointerDown({1, 1});
    engine::Input::PointerUp(engine::Vector2(1, 1));
    // The observer reports this second press in frame 1, when it was fed, and not again in frame
    // 2, when the game first sees it.
    engine::Input::PointerDown({5, 5});
    w.Step();
    engine::Input::KeyDown(engine::KeyCode::Q);
    w.Step();
    engine::Input::SetFeedObserver(nullptr);
    // The kinds follow the calls above: press 0, release 2, press 0, then the key as 3. Events fed
    // between steps carry the number of the frame that the next step runs.
    const std::vector<std::string> expected = {"1:0", "1:2", "1:0", "2:3"};
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(probe->seen.size(), 2u);
    // The press at 5,5 held over from frame 1 and the key fed for frame 2 arrive in the same
    // Update.
    EXPECT_EQ(probe->seen[1], "2: down held touch0 Qdown Q @5,5");
}
