// Arbitrary bytes as a scene file: checking it and building it into a world never crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WorldInternal.h"

// Sends the same text through two routes: the check alone, then parsing and building a scene. Only
// text that parses creates a scene, so the world is reset inside that branch, after FinishBuild
// has completed the objects. Without the reset, objects would pile up from one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::SceneFile::CheckText(text, "fuzz.scene.json");
    std::vector<engine::AssetError> errors;
    engine::Json doc;
    if (engine::SceneFile::ParseText(text, "fuzz.scene.json", doc, errors)) {
        engine::Scene* scene = engine::SceneManager::CreateScene("Fuzz");
        auto built = engine::SceneFile::Build(doc, "fuzz.scene.json", scene, nullptr, errors);
        engine::WorldInternal::FinishBuild(built);
        engine::World::Get().Reset();
    }
    return 0;
}
