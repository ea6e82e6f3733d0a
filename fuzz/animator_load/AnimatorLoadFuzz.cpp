// Arbitrary bytes as an animator controller file: reading it reports faults and never crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    std::vector<engine::AssetError> errors;
    engine::Json doc;
    if (!engine::SceneFile::ParseText(std::string(reinterpret_cast<const char*>(data), size),
                                      "fuzz.animator.json", doc, errors))
        return 0;
    engine::AnimatorController::FromJson(doc, "fuzz.animator.json", errors);
    return 0;
}
