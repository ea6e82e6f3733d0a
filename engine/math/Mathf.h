#pragma once
// Scalar and vector helpers with the engine's conventions (degrees for angles, clamped lerps).
#include <algorithm>
#include <cmath>

#include "engine/math/MathTypes.h"

namespace engine::Mathf {

inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

inline float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline int Clamp(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-37f * 8.0f);
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

// Rotation from Euler angles in degrees, applied z, then x, then y (the editor's convention).
inline Quaternion Euler(const Vector3& deg) {
    const Quaternion qx = glm::angleAxis(deg.x * Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(deg.y * Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(deg.z * Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

}  // namespace engine::Mathf
