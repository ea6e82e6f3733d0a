#include "app/autoplay/AutoplayBot.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameSlots.h"
#include "app/LevelLog.h"
#include "app/autoplay/FingerDrag.h"
#include "app/autoplay/RoadMarks.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace app {

namespace {

using autoplay::FingerDrag;

// Frames a button must have been on screen before the bot presses it (panels fade and count in).
constexpr int kSettleFrames = 40;
// Frames before a button still on screen is pressed again (a press the panel missed).
constexpr int kRetryFrames = 120;
// Frames the bot waits after going on from the last level before it ends the run, at most.
constexpr int kLeaveFrames = 600;
// Frames the bot waits after the last level's end for a panel to go on from (a level scene opened on
// its own has none) before it ends the run.
constexpr int kPanelFrames = 120;
// Frames the bot waits for the debug level list to show its rows before it gives up cycling.
constexpr int kListFrames = 600;

struct ButtonWatch {
    const char* name;
    int seenFor = 0;  // consecutive frames on screen
    int sincePress = INT_MAX / 2;
};

struct Bot {
    bool started = false;
    int levels = 0;  // 0: no limit
    int ended = 0;
    bool leaving = false;  // went on from the last level: waits for the next screen, then quits
    int leaveFrames = 0;
    ButtonWatch start{"Button_Start"}, next{"Button_Next"}, restart{"Button_Restart"};
    // Cycling: the game loads its last level again after a win there; the bot then opens the debug
    // level list on the prepare screen (through the Debug control) and picks its first row, as a
    // tester would.
    bool cycle = false;
    std::string wonScene;  // the scene the bot went on from with Next, until the next prepare screen
    enum class Cycle { Off, OpenList, PickRow } cycling = Cycle::Off;
    int cycleFrames = 0;
    ButtonWatch tools{"Button_DebugTools"}, firstRow{"DebugLevelItem"};
    int noPanelFrames = 0;                   // frames since the last level's end with no end panel up
    std::optional<engine::Vector2> clickUp;  // release due next frame
    FingerDrag finger;
    engine::Ref<engine::SceneObject> runner;
    std::vector<autoplay::RoadMark> marks;
    float lastZ = 0;
};

Bot& B() {
    static Bot b;
    return b;
}

void Apply(const FingerDrag::Action& a) {
    switch (a.kind) {
        case FingerDrag::Kind::Down:
            engine::Input::PointerDown(a.pos);
            break;
        case FingerDrag::Kind::Move:
            engine::Input::PointerMove(a.pos);
            break;
        case FingerDrag::Kind::Up:
            engine::Input::PointerUp(a.pos);
            break;
        case FingerDrag::Kind::None:
            break;
    }
}

// True when the button has settled on screen and is due a press; presses it.
bool Press(ButtonWatch& w) {
    const std::optional<engine::Vector2> at = engine::Input::ResolveClick(w.name);
    if (!at) {
        w.seenFor = 0;
        w.sincePress = INT_MAX / 2;
        return false;
    }
    ++w.seenFor;
    ++w.sincePress;
    if (w.seenFor < kSettleFrames || w.sincePress < kRetryFrames) return false;
    Apply(B().finger.Release());
    engine::Input::PointerDown(*at);
    B().clickUp = *at;
    w.sincePress = 0;
    return true;
}

// The runner as the player sees her: the named node under the moving root. Found again per level.
engine::SceneObject* Runner() {
    Bot& b = B();
    if (!b.runner) {
        b.runner = engine::SceneObject::Find("Node_Player");
        b.marks.clear();
        b.finger.Reset();
        if (b.runner) {
            b.marks = autoplay::ReadRoadMarks();
            autoplay::SpreadDroppers(b.marks);
            b.lastZ = b.runner->transform()->position().z;
        }
    }
    return b.runner.get();
}

void Steer() {
    Bot& b = B();
    engine::SceneObject* runner = Runner();
    if (!runner) {
        Apply(b.finger.Release());
        return;
    }
    const engine::Vector3 p = runner->transform()->position();
    const bool running = p.z > b.lastZ;
    b.lastZ = p.z;
    // Standing (the intro, a print station's stamp, the end): a player waits with the finger off.
    if (!running) {
        Apply(b.finger.Release());
        return;
    }
    Apply(b.finger.Step(autoplay::AimX(b.marks, p.z, p.x), p.x, engine::Screen::width(),
                        engine::Screen::height()));
}

std::string ActiveSceneName() {
    engine::Scene* active =
        engine::SceneManager::sceneCount() > 0 ? engine::SceneManager::GetActiveScene() : nullptr;
    return active ? active->name() : std::string();
}

// True while the bot is busy going from a repeated last level back to the first one.
bool CycleLevels() {
    Bot& b = B();
    if (b.cycling == Bot::Cycle::Off) {
        if (b.wonScene.empty() || !engine::Input::ResolveClick(b.start.name)) return false;
        const bool repeated = ActiveSceneName() == b.wonScene;
        b.wonScene.clear();
        if (!repeated) return false;
        b.cycling = Bot::Cycle::OpenList;
        b.cycleFrames = 0;
    }
    if (++b.cycleFrames > kListFrames) {
        engine::Debug::LogWarning("autoplay: the debug level list showed no level; playing this level again");
        b.cycling = Bot::Cycle::Off;
        return false;
    }
    if (b.cycling == Bot::Cycle::OpenList) {
        if (Press(b.tools)) b.cycling = Bot::Cycle::PickRow;
        return true;
    }
    if (Press(b.firstRow)) {
        engine::Debug::Log(
            "autoplay: the last level again; picked the first level from the debug level list");
        b.cycling = Bot::Cycle::Off;
        b.runner = {};
        b.start.seenFor = 0;
    }
    return true;
}

void Frame() {
    Bot& b = B();
    if (b.clickUp) {
        engine::Input::PointerUp(*b.clickUp);
        b.clickUp.reset();
        return;
    }
    // A level's end is the game's (a win or a lose), not its panel: a level opened on its own has no
    // UI, and its end must still count.
    if (LevelLog::EndedCount() > b.ended) {
        b.ended = LevelLog::EndedCount();
        engine::Debug::Log("autoplay: level " + std::to_string(b.ended) + " ended");
    }
    const bool endShown =
        engine::Input::ResolveClick(b.next.name) || engine::Input::ResolveClick(b.restart.name);
    if (endShown) {
        Apply(b.finger.Release());
        const bool wentOn = Press(b.next);
        if (wentOn || Press(b.restart)) {
            b.runner = {};
            b.wonScene = wentOn ? ActiveSceneName() : std::string();
            if (b.levels > 0 && b.ended >= b.levels) b.leaving = true;
        }
        return;
    }
    if (b.leaving) {
        // The pass is recorded by going on; the run ends once the next screen is up.
        if (engine::Input::ResolveClick(b.start.name) || ++b.leaveFrames >= kLeaveFrames) {
            engine::Debug::Log("autoplay: " + std::to_string(b.ended) + " levels ended; stopping");
            engine::Application::Quit();
        }
        return;
    }
    if (b.levels > 0 && b.ended >= b.levels) {
        if (++b.noPanelFrames >= kPanelFrames) {
            engine::Debug::Log("autoplay: " + std::to_string(b.ended) +
                               " levels ended and no panel to go on from; stopping");
            engine::Application::Quit();
        }
        return;
    }
    if (b.cycle && CycleLevels()) return;
    if (Press(b.start)) {
        b.runner = {};
        return;
    }
    Steer();
}

}  // namespace

void AutoplayBot::Start(int levels, bool cycle) {
    Bot& b = B();
    b.levels = levels;
    b.cycle = cycle;
    if (b.started) return;
    b.started = true;
    // After the frame is shown (and the window's events are pumped): input for the next frame.
    engine::FrameSystems::Register(app::FrameSlots::kAutoplay, "autoplay", &Frame);
}

int AutoplayBot::LevelsEnded() {
    return B().ended;
}

}  // namespace app
