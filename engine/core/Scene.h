#pragma once
// One loaded scene: its name, the file it came from and its root objects.
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    const std::string& name() const { return m_name; }
    const std::string& path() const { return m_path; }
    int handle() const { return m_handle; }
    bool isLoaded() const { return m_loaded; }
    int rootCount() const { return static_cast<int>(m_roots.size()); }
    const std::vector<SceneObject*>& GetRootGameObjects() const { return m_roots; }

private:
    friend class SceneManager;
    friend class World;
    friend class WorldInternal;
    std::string m_name;
    std::string m_path;
    int m_handle = 0;
    bool m_loaded = false;
    std::vector<SceneObject*> m_roots;
};

}  // namespace engine
