/*
 * Builds the report in two passes over one JSON object: engine values first, then the callables
 * that registrars stored before the call.
 */
#include "app/Report.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace app {

namespace {
std::vector<ReportField>& Fields() {
    // Created on first use, since registrars in other files may run before this file's own statics
    // are set up.
    static std::vector<ReportField> fields;
    return fields;
}
}  // namespace

ReportRegistrar::ReportRegistrar(ReportField field) {
    Fields().push_back(std::move(field));
}

nlohmann::ordered_json BuildReport(int frames) {
    nlohmann::ordered_json r;
    r["frames"] = frames;
    r["time"] = engine::Time::time();
    r["screen"] = {engine::Screen::width(), engine::Screen::height()};
    auto scenes = nlohmann::ordered_json::array();
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        scenes.push_back(engine::SceneManager::GetSceneAt(i)->name());
    r["scenes"] = scenes;
    engine::Scene* active =
        engine::SceneManager::sceneCount() > 0 ? engine::SceneManager::GetActiveScene() : nullptr;
    r["activeScene"] = active ? active->name() : "";
    // The null defaults keep both keys present, and at this place in the ordered output, when no
    // field sets them.
    r["gameState"] = nullptr;
    r["currentLevelID"] = nullptr;
    // Runs last so a field can overwrite the values above; fields run in registration order.
    for (const ReportField& f : Fields())
        f(r);
    return r;
}

}  // namespace app
