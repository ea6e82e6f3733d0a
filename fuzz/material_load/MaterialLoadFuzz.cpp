// Arbitrary bytes as a material file: reading it reports faults and never crashes. Shader and texture
// paths it names resolve against the shipped assets.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/AssetPaths.h"
#include "engine/core/Debug.h"
#include "engine/render/Material.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool s_init = [] {
        engine::Debug::SetConsoleEnabled(false);
        engine::AssetPaths::SetRoot(HUEWAVE_FUZZ_ASSETS);
        return true;
    }();
    (void)s_init;
    std::string error;
    auto material = engine::Material::Parse(std::string(reinterpret_cast<const char*>(data), size),
                                            "fuzz.mat.json", &error);
    if (material) {
        material->GetColor("_Color");
        material->renderQueue();
        material->passCount();
    }
    return 0;
}
