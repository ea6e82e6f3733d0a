#pragma once
// Replaces every loaded scene by a new list of scenes, through the loading scene "GameLoading" and
// its progress bar. The change is a frame-stepped routine on the controller's own object, which
// survives the scene changes it performs. One change at a time: a request made during a change
// runs after it. `SceneChangeController::Instance()->StartChange({"Level_1", "GameUI"})`.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"
#include "foundation/SceneSingleton.h"
#include "framework/ChangeSceneLoading.h"

namespace engine {
class AsyncOperation;
}

class SceneChangeController : public BK::SceneSingleton<SceneChangeController> {
public:
    std::string m_loadingSceneName = "GameLoading";
    engine::Delegate<void()> m_loadSceneMidAction;  // after the old scenes are gone; kept for later changes
    engine::Delegate<void()> m_loadSceneFinish;     // as the loading screen starts its exit; one-shot
    engine::Routine m_asyncLoadSceneFinish;         // run to its end after m_loadSceneFinish; one-shot
    engine::Delegate<void()> m_finish;              // at the very end; one-shot

    // Starts the change (or queues it behind the running one) and returns at once; false when it is
    // refused: an empty list or a scene the game does not hold (an error line; the current scenes
    // stay, and the end callback set for the refused change is dropped). What a
    // callback throws is logged and the change goes on; any other failure ends the change (logged,
    // loading scene unloaded, end callback dropped) and the switcher takes the next request.
    bool StartChange(std::vector<std::string> nextSceneNames);
    bool IsChanging() const { return m_changing; }
    size_t QueuedChanges() const { return m_queue.size(); }

    void Reflect(engine::FieldVisitor& v) override;

private:
    // A change waiting for the running one, with the end callback that was set when it was asked for.
    struct Request {
        std::vector<std::string> names;
        engine::Delegate<void()> finish;
    };
    engine::Routine RunChanges(Request first);
    // One change in four awaited steps: the loading screen comes in over the old scenes, they go, the
    // new ones load, and the loading screen goes out with the loading scene.
    engine::Routine LoadScene(std::vector<std::string> nextSceneNames);
    // Loads and activates the loading scene and brings its screen in; `shown` stays false when the
    // loading scene cannot load (the current scenes stay and the change ends).
    engine::Routine ShowLoading(engine::Ref<ChangeSceneLoading>& screen, bool& shown);
    // Every scene but the loading scene goes; then the mid callback.
    engine::Routine UnloadScenes();
    // The new scenes load together, held back, activate in list order; the first becomes active.
    engine::Routine LoadNewScenes(std::vector<std::string> nextSceneNames);
    // The screen goes out, the exit hooks run, the loading scene goes; the end callback comes last.
    engine::Routine HideLoading(engine::Ref<ChangeSceneLoading>& screen);
    // Waits from the next frame on until the loading screen is in `state`; a screen that does not get
    // there in time is left out (`screen` cleared) for the rest of the change.
    engine::Routine WaitForScreen(engine::Ref<ChangeSceneLoading>& screen,
                                  ChangeSceneLoading::ELoadingSceneState state);
    // After a failed change: the loading scene goes and the change's one-shot callbacks with it.
    engine::Routine EndFailedChange();
    bool Validate(const std::vector<std::string>& names) const;
    // Gives up the reads asked for ahead that no load took over.
    void DropPrefetches();
    void SetBar(float v);

    ChangeSceneLoading* m_loadingContro = nullptr;          // valid while the loading scene is loaded
    std::shared_ptr<engine::AsyncOperation> m_loadingLoad;  // the loading scene's load, while it runs
    bool m_changing = false;
    engine::Delegate<void()> m_runningFinish;  // the end callback the running change started with
    std::deque<Request> m_queue;
    std::vector<std::string> m_prefetched;  // scenes of the running change read ahead of their loads
};
