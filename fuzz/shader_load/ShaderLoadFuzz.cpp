// Arbitrary bytes as a shader file: parsing it reports "file:line: what" or gives a shader, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Shader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    std::string error;
    auto shader =
        engine::Shader::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.shader", &error);
    if (shader) {
        for (int i = 0; i < shader->passCount(); ++i)
            shader->passState(i);
        shader->FindProperty("_Color");
    }
    return 0;
}
