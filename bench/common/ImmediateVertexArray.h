#pragma once
// The raw side of the render benchmarks: a vertex array for interleaved immediate vertices laid out
// as the engine lays them, position (3), uv (2), colour (4) floats, at attribute locations 0, 2, 3.
#include <GLES3/gl3.h>

namespace bench {

inline void MakeImmediateVertexArray(GLuint& vao, GLuint& vbo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 9 * sizeof(float), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 9 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, 9 * sizeof(float),
                          reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
}

}  // namespace bench
