#pragma once
// One scene being unloaded or loaded by a scene change: its name, its scene handle (looked up when
// the record is made) and the engine's operation.
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

class LoadingData {
public:
    LoadingData(std::string sceneName, std::shared_ptr<engine::AsyncOperation> async)
        : m_sceneName(std::move(sceneName)),
          m_scene(engine::SceneManager::GetSceneByName(m_sceneName)),
          m_async(std::move(async)) {}

    std::string m_sceneName;
    engine::Scene* m_scene;
    std::shared_ptr<engine::AsyncOperation> m_async;
};
