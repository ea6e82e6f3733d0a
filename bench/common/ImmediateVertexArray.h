#pragma once
// The raw side of the render benchmarks: a vertex array for interleaved immediate vertices laid out
// as the engine lays them, position (3), uv (2), colour (4) floats, at attribute locations 0, 2, 3,
// and a quad drawn through it.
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

// One quad as two triangles in white, corners and texture coordinates as the painter gives them.
inline void DrawImmediateQuad(GLuint vao, GLuint vbo, float x0, float y0, float x1, float y1) {
    const float v[6][9] = {{x0, y1, 0, 0, 0, 1, 1, 1, 1}, {x1, y1, 0, 1, 0, 1, 1, 1, 1},
                           {x1, y0, 0, 1, 1, 1, 1, 1, 1}, {x0, y1, 0, 0, 0, 1, 1, 1, 1},
                           {x1, y0, 0, 1, 1, 1, 1, 1, 1}, {x0, y0, 0, 0, 1, 1, 1, 1, 1}};
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

}  // namespace bench
