#pragma once
// Immediate drawing: a matrix stack, then Begin(QUADS) / TexCoord2 / Vertex3 / End with the pass made
// current by Material::SetPass. The garment painter draws every stain, decal and wash this way into
// render targets in the orthographic 0..1 space of LoadOrtho. Without a device calls are no-ops.
#include "engine/math/MathTypes.h"

namespace engine {

class GL {
public:
    static constexpr int TRIANGLES = 0x0004;
    static constexpr int QUADS = 0x0007;

    // Saves / restores both the model-view and the projection matrix.
    static void PushMatrix();
    static void PopMatrix();
    // Projection spanning 0..1 on x and y (origin bottom-left), z -1..100; model-view identity.
    static void LoadOrtho();
    // Pixel projection of the bound target: 0..width, 0..height.
    static void LoadPixelMatrix();
    static void LoadIdentity();
    static void LoadProjectionMatrix(const Matrix4x4& m);
    static void MultMatrix(const Matrix4x4& m);
    static const Matrix4x4& modelview();
    static const Matrix4x4& projection();

    static void Begin(int mode);
    static void Color(const engine::Color& c);
    static void TexCoord2(float s, float t);
    static void Vertex3(float x, float y, float z);
    static void Vertex(const Vector3& v) { Vertex3(v.x, v.y, v.z); }
    // Draws what was given since Begin: four vertices per quad, three per triangle.
    static void End();

    // Clears the bound target's depth and/or colour.
    static void Clear(bool clearDepth, bool clearColor, const engine::Color& background, float depth = 1.0f);

    // Primitives drawn by End since start (tests, benchmarks).
    static long drawCount();
};

}  // namespace engine
