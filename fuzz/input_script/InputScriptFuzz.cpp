// Arbitrary bytes as an --input script or a recording: parsing fails cleanly or replays without crashing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    std::string error;
    auto script =
        engine::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", &error);
    if (!script) return 0;
    for (int frame = 1; frame <= 64; ++frame) {
        (void)script->StepAt(frame);
        (void)script->ScreenAt(frame);
        script->Apply(frame);
        engine::Input::BeginFrame();
    }
    engine::Input::Reset();
    return 0;
}
