/*
 * Keeps the list of loaded scenes and a queue of pending loads and unloads. A request checks the
 * name, queues an Operation and returns its AsyncOperation; Step then advances the reads of all
 * queued loads but finishes at most one operation per call, from the front. Queued loads and
 * LoadScene both end in Integrate, which puts the scene in the list, has the source build it and
 * tells the listeners. Unload takes a scene out again but keeps the Scene itself until
 * DestroyAllScenes.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <deque>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldInternal.h"

namespace engine {

struct SceneManager::Operation {
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    bool unload = false;
    LoadSceneMode mode = LoadSceneMode::Single;
    // Read steps taken so far, 0 to kReadSteps; stays 0 for an unload.
    int steps = 0;
    std::unique_ptr<Scene> pending;  // the scene being loaded: found by name, not yet loaded
};

namespace {
std::vector<std::unique_ptr<Scene>> g_scenes;
std::vector<std::unique_ptr<Scene>> g_retired;  // unloaded scenes; pointers stay valid
Scene* g_active = nullptr;
// Request order, non-owning: g_opStore owns the operations, so an entry must leave this queue
// before its owner is erased.
std::deque<SceneManager::Operation*> g_ops;
std::vector<std::unique_ptr<SceneManager::Operation>> g_opStore;
std::shared_ptr<SceneSource> g_source;
int g_nextHandle = 1;
uint64_t g_changes = 0;  // loads plus unloads, for whoever watches for scene changes

// Frames a load spends reading before it reaches 0.9.
constexpr int kReadSteps = 3;
}  // namespace

// Counts scenes in g_scenes only; one that is still loading is left out.
int SceneManager::sceneCount() {
    return static_cast<int>(g_scenes.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return g_scenes[index].get();
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    // Loaded scenes win over pending ones: while a scene is being loaded again under the same
    // name, this returns the old one.
    for (auto& s : g_scenes)
        if (s->m_name == name) return s.get();
    // A scene still loading has a handle already; it reads as not loaded until it is.
    for (Operation* op : g_ops)
        if (op->pending && op->pending->m_name == name) return op->pending.get();
    return nullptr;
}

Scene* SceneManager::GetActiveScene() {
    if (!g_active) {
        if (!g_scenes.empty())
            g_active = g_scenes.front().get();
        else
            g_active = CreateScene("Untitled");
    }
    return g_active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // Turns away scenes still loading as well as unloaded ones, whose pointers callers may still
    // hold.
    if (!scene || !scene->m_loaded) return false;
    g_active = scene;
    return true;
}

bool SceneManager::IsPlainSceneName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    // Explicit ranges keep the test independent of the locale; '.', '/' and '\' fall outside them,
    // so a name cannot form a path.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

void SceneManager::SetSource(std::shared_ptr<SceneSource> source) {
    g_source = std::move(source);
}
SceneSource* SceneManager::source() {
    return g_source.get();
}

bool SceneManager::CheckName(const std::string& name, const char* what) {
    if (!IsPlainSceneName(name)) {
        Debug::LogError(std::string(what) + ": scene name '" + name +
                        "' is not a plain name (letters, digits, '_' and '-' only)");
        return false;
    }
    return true;
}

// Leaves the source, sceneLoaded and the change count untouched, and the path empty.
Scene* SceneManager::CreateScene(const std::string& name) {
    auto scene = std::make_unique<Scene>();
    scene->m_name = name;
    scene->m_handle = g_nextHandle++;
    scene->m_loaded = true;
    Scene* raw = scene.get();
    g_scenes.push_back(std::move(scene));
    if (!g_active) g_active = raw;
    return raw;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!CheckName(name, "LoadSceneAsync")) return nullptr;
    if (!g_source || !g_source->Exists(name)) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because the game holds no scene of that name");
        return nullptr;
    }
    auto op = std::make_unique<Operation>();
    op->op = std::make_shared<AsyncOperation>();
    op->name = name;
    op->mode = mode;
    // Made at request time so that GetSceneByName can find it and its handle is settled; Integrate
    // later moves this same Scene into g_scenes, so a pointer taken now still holds after the
    // load.
    op->pending = std::make_unique<Scene>();
    op->pending->m_name = name;
    op->pending->m_path = g_source->PathOf(name);
    op->pending->m_handle = g_nextHandle++;
    g_ops.push_back(op.get());
    auto result = op->op;
    g_opStore.push_back(std::move(op));
    g_source->Prefetch(name);
    return result;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    if (!CheckName(name, "UnloadSceneAsync")) return nullptr;
    // A scene still loading passes this test too; its load stands earlier in the queue and so
    // finishes before this unload is reached.
    if (!GetSceneByName(name)) {
        Debug::LogError("UnloadSceneAsync: scene '" + name + "' is not loaded");
        return nullptr;
    }
    // Pending loads do not count: with one scene loaded and an additive load still queued, the
    // request is refused.
    if (sceneCount() <= 1) {
        Debug::LogError("UnloadSceneAsync: unloading the last loaded scene '" + name + "' is not supported");
        return nullptr;
    }
    auto op = std::make_unique<Operation>();
    op->op = std::make_shared<AsyncOperation>();
    op->name = name;
    op->unload = true;
    g_ops.push_back(op.get());
    auto result = op->op;
    g_opStore.push_back(std::move(op));
    return result;
}

bool SceneManager::PrefetchScene(const std::string& name) {
    if (!IsPlainSceneName(name) || !g_source || !g_source->Exists(name)) return false;
    g_source->Prefetch(name);
    return true;
}

void SceneManager::DropPrefetch(const std::string& name) {
    if (!g_source) return;
    for (const Operation* op : g_ops)
        if (!op->unload && op->name == name) return;
    g_source->DropPrefetch(name);
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!CheckName(name, "LoadScene")) return nullptr;
    if (!g_source || !g_source->Exists(name)) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because the game holds no scene of that name");
        return nullptr;
    }
    // Bypasses the queue, so the scene is there on return even while older operations wait.
    return Integrate(name, mode, nullptr);
}

Scene* SceneManager::Integrate(const std::string& name, LoadSceneMode mode, std::unique_ptr<Scene> pending) {
    if (mode == LoadSceneMode::Single) {
        // Unload erases from g_scenes, so the loop runs over a copy of the pointers.
        std::vector<Scene*> old;
        for (auto& s : g_scenes)
            old.push_back(s.get());
        for (Scene* s : old)
            Unload(s);
    }
    std::unique_ptr<Scene> scene = std::move(pending);
    if (!scene) {
        scene = std::make_unique<Scene>();
        scene->m_name = name;
        scene->m_path = g_source ? g_source->PathOf(name) : std::string();
        scene->m_handle = g_nextHandle++;
    }
    Scene* raw = scene.get();
    g_scenes.push_back(std::move(scene));
    // Listed, marked loaded and, for a Single load, made active before Build runs, so code called
    // from there already sees the scene in place. Build's result is not checked: a scene that
    // could not be read stays loaded and empty.
    raw->m_loaded = true;
    // Each scene unloaded counts as well: a Single load that replaces two scenes adds 3.
    ++g_changes;
    if (mode == LoadSceneMode::Single || !g_active) g_active = raw;
    if (g_source) g_source->Build(name, *raw);
    // Comes after Build, so listeners find the scene's objects created.
    sceneLoaded.Invoke(raw, mode);
    return raw;
}

void SceneManager::Unload(Scene* scene) {
    WorldInternal::DestroySceneObjects(scene);
    scene->m_loaded = false;
    ++g_changes;
    if (g_source) g_source->Unloaded(scene->m_name);
    auto it =
        std::find_if(g_scenes.begin(), g_scenes.end(), [scene](const auto& p) { return p.get() == scene; });
    if (it == g_scenes.end()) return;
    // Moved aside instead of freed: the listeners below still receive the pointer, and others may
    // hold it.
    g_retired.push_back(std::move(*it));
    g_scenes.erase(it);
    if (g_active == scene) g_active = g_scenes.empty() ? nullptr : g_scenes.front().get();
    sceneUnloaded.Invoke(scene);
}

void SceneManager::Step() {
    if (g_ops.empty()) return;
    // Every pending load reads in the background; they activate one at a time, in request order, and
    // a load held back at 0.9 holds back the operations behind it.
    for (Operation* op : g_ops) {
        // A load that has all its steps just waits for its turn or for allowSceneActivation.
        if (op->unload || op->steps >= kReadSteps) continue;
        // The last read step waits for what the source reads off the main thread, in that very
        // frame: a load then ends at the same frame whatever the worker's speed, which a recorded
        // run played again relies on (windowed runs included).
        // Before it, a read already done may send its uploads to the device a slice a frame; that
        // changes no game state, only how the frames' time is spread.
        if (g_source) {
            if (op->steps == kReadSteps - 1)
                g_source->FinishPrefetch(op->name);
            else
                g_source->PollPrefetch(op->name);
        }
        ++op->steps;
        // Progress goes 0.3, 0.6, 0.9. The third step can activate the load in the same call, so
        // two loads requested together finish in the third and fourth Step at the earliest.
        op->op->m_progress =
            op->steps == kReadSteps ? 0.9f : 0.9f * static_cast<float>(op->steps) / kReadSteps;
    }
    Operation* cur = g_ops.front();
    AsyncOperation& op = *cur->op;
    if (cur->unload) {
        Scene* s = GetSceneByName(cur->name);
        // Checked again because scenes may have come or gone since the request. Whatever the
        // outcome, the operation ends as done, so a caller waiting for it goes on.
        if (s && s->m_loaded && sceneCount() > 1)
            Unload(s);
        else if (s && s->m_loaded)
            Debug::LogError("UnloadSceneAsync: unloading the last loaded scene '" + cur->name +
                            "' is not supported");
        op.m_progress = 1;
    } else if (cur->steps < kReadSteps || !op.allowSceneActivation) {
        return;
    } else {
        Integrate(cur->name, cur->mode, std::move(cur->pending));
        op.m_progress = 1;
    }
    op.m_done = true;
    g_ops.pop_front();
    // Erasing the Operation drops its share of the AsyncOperation; this copy keeps it alive for
    // the callback below.
    auto keep = cur->op;
    std::erase_if(g_opStore, [cur](const auto& p) { return p.get() == cur; });
    // Queued unloads do not hold this back, but a load requested by a sceneLoaded listener during
    // Integrate does.
    if (g_source && std::none_of(g_ops.begin(), g_ops.end(), [](const Operation* o) { return !o->unload; }))
        g_source->LoadsSettled();
    // Last, when the operation has left the queue, so a handler sees it done and can request
    // further loads.
    keep->completed.Invoke(*keep);
}

uint64_t SceneManager::changeCount() {
    return g_changes;
}

bool SceneManager::HasPendingOperations() {
    return !g_ops.empty();
}

void SceneManager::WaitForReads() {
    if (g_source) g_source->WaitForReads();
}

void SceneManager::DestroyAllScenes() {
    std::vector<Scene*> all;
    for (auto& s : g_scenes)
        all.push_back(s.get());
    // The objects of all scenes go before any Scene is freed. Neither sceneUnloaded nor the
    // completed callback of a dropped operation fires, and g_nextHandle runs on, so later scenes
    // get new handles.
    for (Scene* s : all)
        WorldInternal::DestroySceneObjects(s);
    g_scenes.clear();
    g_retired.clear();
    g_active = nullptr;
    g_ops.clear();
    g_opStore.clear();
    if (g_source) g_source->Forget();
}

}  // namespace engine
