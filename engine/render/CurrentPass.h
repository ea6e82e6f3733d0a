#pragma once
// The program of the last Material::SetPass, which draws (immediate quads, renderers) fill with their
// matrices. Internal to engine/render.
namespace engine::render {

class ShaderProgram;

struct CurrentPass {
    static inline const ShaderProgram* program = nullptr;
};

}  // namespace engine::render
