#pragma once
// The loaded scenes, the active scene and asynchronous loads and unloads by scene name.
// Operations run one at a time, in the order they were asked for, stepped once per frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

// Progress of one load or unload. A load held back by allowSceneActivation == false stops at 0.9.
class AsyncOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool allowSceneActivation = true;
    MulticastDelegate<void(AsyncOperation&)> completed;

private:
    friend class SceneManager;
    float m_progress = 0;
    bool m_done = false;
};

// Where scenes come from (the scene files); installed by engine/assets.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool Exists(const std::string& name) const = 0;
    virtual std::string PathOf(const std::string& name) const = 0;
    // Creates the scene's objects into `scene`; errors are logged by the source. False when nothing
    // could be read (the scene then stays empty).
    virtual bool Build(const std::string& name, Scene& scene) = 0;

    // Asked when a load is issued, or earlier by a caller that knows the load will come: may start
    // reading the scene and what it names off the main thread. Asking again while a read is held
    // does nothing.
    virtual void Prefetch(const std::string& name) { (void)name; }
    // A read asked for ahead whose load will not come: what it holds may go.
    virtual void DropPrefetch(const std::string& name) { (void)name; }
    // Once a frame while a load reads, before its last read frame: a prefetch already done may do a
    // slice of main-thread work (uploads), none of which the game sees.
    virtual void PollPrefetch(const std::string& name) { (void)name; }
    // At the last read frame: waits for the prefetch and does what is left of it, so that a load
    // takes the same frames however fast the worker is and a replayed input lands on the same frames.
    virtual void FinishPrefetch(const std::string& name) { (void)name; }
    // A scene of that name was unloaded; when no load is pending any more; every scene is gone.
    virtual void Unloaded(const std::string& name) { (void)name; }
    virtual void LoadsSettled() {}
    virtual void Forget() {}
    // Returns once no read runs off the main thread any more (the program ends).
    virtual void WaitForReads() {}
};

class SceneManager {
public:
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    // Also finds a scene whose load was asked for and has not finished (isLoaded false).
    static Scene* GetSceneByName(const std::string& name);
    // Creates an empty "Untitled" scene when none is loaded, so objects always have a home.
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);

    // Null (with an error line) for a name that is not plain or a scene the game does not hold.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Starts reading a scene that is to be loaded soon (a scene change knows its scenes frames before
    // it loads them), so that the load's last read frame need not wait for it. Nothing the game sees
    // changes: the load takes the same frames. False for a name LoadSceneAsync would refuse.
    static bool PrefetchScene(const std::string& name);
    // Gives up a read asked for ahead whose load will not come; a load already asked for keeps it.
    static void DropPrefetch(const std::string& name);
    // Loads at once (start-up scene, tools, tests).
    static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // An empty loaded scene (tests, tools).
    static Scene* CreateScene(const std::string& name);

    // Letters, digits, '_' and '-' only: scene names come from data and are never paths.
    static bool IsPlainSceneName(const std::string& name);

    static void SetSource(std::shared_ptr<SceneSource> source);
    static SceneSource* source();

    // Frame phase 3: advances the oldest pending operation.
    static void Step();
    static bool HasPendingOperations();
    // Scenes loaded plus scenes unloaded since the process began (never reset).
    static uint64_t changeCount();

    static inline MulticastDelegate<void(Scene*, LoadSceneMode)> sceneLoaded;
    static inline MulticastDelegate<void(Scene*)> sceneUnloaded;

    // Waits for the source's reads still running off the main thread: at exit they must end before
    // the asset caches they fill are gone.
    static void WaitForReads();

    // Destroys every scene and its objects (World::Reset).
    static void DestroyAllScenes();

    struct Operation;

private:
    static bool CheckName(const std::string& name, const char* what);
    static Scene* Integrate(const std::string& name, LoadSceneMode mode, std::unique_ptr<Scene> pending);
    static void Unload(Scene* scene);
};

}  // namespace engine
