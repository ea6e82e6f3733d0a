#include "framework/SceneChangeController.h"

#include <optional>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "foundation/Debugger.h"
#include "framework/ChangeSceneLoading.h"
#include "framework/LoadingData.h"

HUEWAVE_COMPONENT(SceneChangeController, "SceneChangeController");

using engine::SceneManager;
using ELoadingSceneState = ChangeSceneLoading::ELoadingSceneState;

namespace {
// Frames a loading scene may take to show its loading screen, and the screen to reach a state the
// change waits for, before the change goes on without it (a stopped screen must not hold it for ever).
constexpr int kLoadingScreenFrames = 120;
// How a thrown value that is not a std::exception shows in the log.
constexpr const char* kUnknownError = "an exception of unknown type";

bool AllDone(const std::vector<LoadingData>& lds) {
    for (const LoadingData& d : lds)
        if (d.m_async && !d.m_async->isDone()) return false;
    return true;
}

// Calls one of the change's callbacks. What it throws is logged with `failureLine` ("{0}" is the
// error) and the change goes on. A one-shot callback is cleared before it runs, so it is gone even
// when it fails or starts another change. False when no callback was set.
bool CallGuarded(engine::Delegate<void()>& callback, bool oneShot, const char* failureLine) {
    if (!callback) return false;
    engine::Delegate<void()> call = callback;
    if (oneShot) callback = nullptr;
    try {
        call();
    } catch (const std::exception& e) {
        BK::Debugger::LogError(failureLine, e);
    } catch (...) {
        BK::Debugger::LogError(failureLine, kUnknownError);
    }
    return true;
}
}  // namespace

void SceneChangeController::Reflect(engine::FieldVisitor& v) {
    v.Field("m_loadingSceneName", m_loadingSceneName);
}

bool SceneChangeController::Validate(const std::vector<std::string>& names) const {
    if (names.empty()) {
        BK::Debugger::LogError("[dak]StartChange: the scene list is empty; the current scenes stay");
        return false;
    }
    engine::SceneSource* source = SceneManager::source();
    for (const std::string& n : names) {
        if (!SceneManager::IsPlainSceneName(n) || !source || !source->Exists(n)) {
            BK::Debugger::LogError("[dak]StartChange: the game holds no scene '{0}'; the current scenes stay",
                                   n);
            return false;
        }
    }
    if (!source || !source->Exists(m_loadingSceneName)) {
        BK::Debugger::LogError(
            "[dak]StartChange: the loading scene '{0}' is missing; the current scenes stay",
            m_loadingSceneName);
        return false;
    }
    return true;
}

bool SceneChangeController::StartChange(std::vector<std::string> nextSceneNames) {
    if (!Validate(nextSceneNames)) {
        // The end callback the caller set was for this change: a running change keeps its own.
        m_finish = m_changing ? m_runningFinish : nullptr;
        return false;
    }
    if (m_changing) {
        // The caller set m_finish for its own change: it goes with the queued request, and the
        // running change keeps the callback it started with.
        m_queue.push_back({std::move(nextSceneNames), m_finish});
        m_finish = m_runningFinish;
        BK::Debugger::LogDebug("[dak]a scene change is running; the next one waits ({0} queued)",
                               m_queue.size());
        return true;
    }
    m_changing = true;
    StartRoutine(RunChanges({std::move(nextSceneNames), m_finish}));
    return true;
}

engine::Routine SceneChangeController::RunChanges(Request first) {
    std::optional<Request> next = std::move(first);
    while (next) {
        m_finish = m_runningFinish = next->finish;
        bool failed = false;
        // A failure must not leave the switcher marked busy: every later request would wait for ever.
        try {
            co_await LoadScene(std::move(next->names));
        } catch (const std::exception& e) {
            BK::Debugger::LogError("[dak]the scene change failed and ends here: {0}", e);
            failed = true;
        } catch (...) {
            BK::Debugger::LogError("[dak]the scene change failed and ends here: {0}", kUnknownError);
            failed = true;
        }
        if (failed) co_await EndFailedChange();
        next.reset();
        while (!next && !m_queue.empty()) {
            Request queued = std::move(m_queue.front());
            m_queue.pop_front();
            if (Validate(queued.names)) next = std::move(queued);
        }
    }
    // A request dropped from the queue can leave the running change's spent callback behind; one
    // that an end callback set for a later change stays.
    if (m_finish == m_runningFinish) m_finish = nullptr;
    m_runningFinish = nullptr;
    m_changing = false;
}

void SceneChangeController::DropPrefetches() {
    for (const std::string& name : m_prefetched)
        SceneManager::DropPrefetch(name);
    m_prefetched.clear();
}

engine::Routine SceneChangeController::EndFailedChange() {
    DropPrefetches();
    m_loadingContro = nullptr;
    m_loadSceneFinish = nullptr;
    m_asyncLoadSceneFinish = {};
    m_finish = nullptr;
    // A load still held back must finish before its scene can be unloaded.
    if (std::shared_ptr<engine::AsyncOperation> load = std::move(m_loadingLoad)) {
        load->allowSceneActivation = true;
        while (!load->isDone())
            co_await engine::NextFrame{};
    }
    if (!SceneManager::GetSceneByName(m_loadingSceneName)) co_return;
    std::shared_ptr<engine::AsyncOperation> unload = SceneManager::UnloadSceneAsync(m_loadingSceneName);
    while (unload && !unload->isDone())
        co_await engine::NextFrame{};
}

engine::Routine SceneChangeController::WaitForScreen(engine::Ref<ChangeSceneLoading>& screen,
                                                     ELoadingSceneState state) {
    for (int frames = 1;; ++frames) {
        co_await engine::NextFrame{};
        if (!screen || screen->m_loadingSceneState == state) co_return;
        if (frames >= kLoadingScreenFrames) {
            BK::Debugger::LogError(
                "[dak]the loading screen did not reach {0} within {1} frames; going on without it",
                state == ELoadingSceneState::Stay ? "Stay" : "OutFinish", kLoadingScreenFrames);
            screen = nullptr;
            co_return;
        }
    }
}

void SceneChangeController::SetBar(float v) {
    if (engine::IsAlive(m_loadingContro)) m_loadingContro->SetSliderValue(v);
}

engine::Routine SceneChangeController::LoadScene(std::vector<std::string> nextSceneNames) {
    // The new scenes' files are read off the main thread while the loading screen comes in and the
    // old scenes go, so that their loads, frames later, find the reads done and the frame that waits
    // for them stays short. The frames of the change are the same either way.
    for (const std::string& name : nextSceneNames)
        if (SceneManager::PrefetchScene(name)) m_prefetched.push_back(name);
    engine::Ref<ChangeSceneLoading> screen;
    bool shown = false;
    co_await ShowLoading(screen, shown);
    if (!shown) {
        DropPrefetches();
        co_return;
    }
    co_await UnloadScenes();
    co_await LoadNewScenes(std::move(nextSceneNames));
    co_await HideLoading(screen);
}

engine::Routine SceneChangeController::ShowLoading(engine::Ref<ChangeSceneLoading>& screen, bool& shown) {
    // Load the loading scene, held back until it is ready to activate.
    BK::Debugger::Log("[dak]开始切换场景");
    BK::Debugger::Log("[dak]加载loading场景");
    std::shared_ptr<engine::AsyncOperation> async = m_loadingLoad =
        SceneManager::LoadSceneAsync(m_loadingSceneName, engine::LoadSceneMode::Additive);
    if (!async) {
        BK::Debugger::LogError("[dak]the loading scene '{0}' could not be loaded; the current scenes stay",
                               m_loadingSceneName);
        co_return;
    }
    shown = true;
    async->allowSceneActivation = false;
    while (!(async->progress() >= 0.9f && !async->allowSceneActivation)) {
        BK::Debugger::Log("LoadingScene:progress:{0},isDone:{1},allowSceneActivation:{2}", async->progress(),
                          async->isDone(), async->allowSceneActivation);
        co_await engine::NextFrame{};
    }
    async->allowSceneActivation = true;

    // The loading scene becomes the active scene, so nothing of the old scenes stays active.
    engine::Scene* loadingScene = SceneManager::GetSceneByName(m_loadingSceneName);
    co_await engine::WaitUntil([loadingScene] { return loadingScene && loadingScene->isLoaded(); });
    m_loadingLoad = nullptr;
    SceneManager::SetActiveScene(loadingScene);

    // Its loading screen comes in.
    m_loadingContro = nullptr;
    for (int frames = 0; !(m_loadingContro = engine::FindObjectOfType<ChangeSceneLoading>()); ++frames) {
        if (frames >= kLoadingScreenFrames) {
            BK::Debugger::LogError(
                "[dak]the loading scene '{0}' has no ChangeSceneLoading; going on without it",
                m_loadingSceneName);
            break;
        }
        co_await engine::NextFrame{};
    }
    screen = m_loadingContro;
    if (screen) screen->StartIn();
    co_await WaitForScreen(screen, ELoadingSceneState::Stay);
}

engine::Routine SceneChangeController::UnloadScenes() {
    // Every other scene goes, all unloads issued in one frame.
    BK::Debugger::Log("[dak]卸载资源缓存");
    SetBar(0.1f);
    BK::Debugger::Log("[dak]卸载当前场景,场景数量:{0}", SceneManager::sceneCount());
    std::vector<LoadingData> lds;
    for (int i = SceneManager::sceneCount() - 1; i >= 0; --i) {
        const std::string name = SceneManager::GetSceneAt(i)->name();
        if (name == m_loadingSceneName) continue;
        lds.emplace_back(name, SceneManager::UnloadSceneAsync(name));
    }
    co_await engine::WaitUntil([&lds] { return AllDone(lds); });

    // The old scenes are gone: the mid callback (kept for later changes) gets a frame of its own.
    SetBar(0.2f);
    co_await engine::EndOfFrame{};
    if (CallGuarded(m_loadSceneMidAction, false, "[dak]加载场景中回调报错:{0}"))
        co_await engine::EndOfFrame{};
}

engine::Routine SceneChangeController::LoadNewScenes(std::vector<std::string> nextSceneNames) {
    // The new scenes load together, held back, then activate in list order.
    BK::Debugger::Log("加载新场景:{0}", nextSceneNames.size());
    std::vector<LoadingData> lds;
    for (const std::string& name : nextSceneNames) {
        std::shared_ptr<engine::AsyncOperation> op =
            SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
        if (!op) continue;  // logged by the scene manager
        op->allowSceneActivation = false;
        lds.emplace_back(name, op);
    }
    // The loads took over the reads asked for ahead; one that failed to start gives its read up.
    DropPrefetches();
    co_await engine::WaitUntil([&lds] {
        for (const LoadingData& d : lds)
            if (d.m_async->progress() < 0.9f) return false;
        return true;
    });
    BK::Debugger::Log("[dak]准备完成场景加载");
    SetBar(0.5f);
    for (LoadingData& d : lds)
        d.m_async->allowSceneActivation = true;
    co_await engine::WaitUntil([&lds] {
        for (const LoadingData& d : lds)
            if (!d.m_scene || !d.m_scene->isLoaded()) return false;
        return true;
    });

    // The first scene of the list becomes active.
    if (!lds.empty())
        SceneManager::SetActiveScene(lds.front().m_scene);
    else
        BK::Debugger::LogError("[dak]none of the new scenes could be loaded");
    BK::Debugger::Log("[dak]完成新场景加载:{0}", nextSceneNames.size());
}

engine::Routine SceneChangeController::HideLoading(engine::Ref<ChangeSceneLoading>& screen) {
    // The loading screen goes out.
    SetBar(0.8f);
    co_await WaitForScreen(screen, ELoadingSceneState::Stay);
    SetBar(1.0f);
    if (screen) screen->StartOut();

    // The one-shot hooks of the loading screen's exit.
    CallGuarded(m_loadSceneFinish, true, "[dak]加载场景结束前,回调报错,{0}");
    if (m_asyncLoadSceneFinish.Valid()) {
        engine::Routine after = std::move(m_asyncLoadSceneFinish);
        // Like the callbacks, a failing hook routine is logged and the change goes on.
        try {
            co_await after;
        } catch (const std::exception& e) {
            BK::Debugger::LogError("[dak]加载场景结束前,回调报错,{0}", e);
        } catch (...) {
            BK::Debugger::LogError("[dak]加载场景结束前,回调报错,{0}", kUnknownError);
        }
    }

    // The loading scene goes last.
    co_await WaitForScreen(screen, ELoadingSceneState::OutFinish);
    BK::Debugger::Log("[dak]卸载loading场景");
    std::shared_ptr<engine::AsyncOperation> unload = SceneManager::UnloadSceneAsync(m_loadingSceneName);
    while (unload && !unload->isDone()) {
        BK::Debugger::Log("LoadingScene:progress:{0},isDone:{1}", unload->progress(), unload->isDone());
        co_await engine::NextFrame{};
    }
    m_loadingContro = nullptr;
    BK::Debugger::Log("[dak]切换场景完成");

    // The end callback comes after everything else, so it sees the new scenes alone.
    CallGuarded(m_finish, true, "[dak]加载场景结束,回调报错,{0}");
}
