// Arbitrary bytes as a template file: copies made from it under a parent object never crash, and
// every fault is reported against the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldInternal.h"

// Parses the input once and builds it twice under one parent object. Console and asset root are
// set on the first call only, while scene, parent and copies are made per input and dropped by the
// world reset.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool s_init = [] {
        engine::Debug::SetConsoleEnabled(false);
        engine::AssetPaths::SetRoot(HUEWAVE_FUZZ_ASSETS);
        return true;
    }();
    (void)s_init;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::AssetError> errors;
    engine::Json doc;
    if (engine::SceneFile::ParseText(text, "prefabs/Fuzz.prefab.json", doc, errors)) {
        engine::Scene* scene = engine::SceneManager::CreateScene("Fuzz");
        engine::SceneObject* parent = engine::World::Get().CreateObject("Parent", scene, nullptr);
        // Two copies from the same document show whether the first build leaves it, or the scene,
        // in a state the second cannot cope with. Each copy is finished before the next starts.
        for (int copy = 0; copy < 2; ++copy) {
            auto built =
                engine::SceneFile::Build(doc, "prefabs/Fuzz.prefab.json", scene, parent->transform(), errors);
            engine::WorldInternal::FinishBuild(built);
        }
        engine::World::Get().Reset();
    }
    return 0;
}
