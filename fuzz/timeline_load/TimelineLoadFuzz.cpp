// Arbitrary bytes as a timeline file: reading it reports faults and never crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/core/Debug.h"
#include "engine/timeline/TimelineAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    std::vector<engine::AssetError> errors;
    engine::Json doc;
    if (!engine::SceneFile::ParseText(std::string(reinterpret_cast<const char*>(data), size),
                                      "fuzz.timeline.json", doc, errors))
        return 0;
    engine::TimelineAsset::FromJson(doc, "fuzz.timeline.json", errors);
    return 0;
}
