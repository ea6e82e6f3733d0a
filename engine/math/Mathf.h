#pragma once
// Scalar and vector helpers with the engine's conventions (degrees for angles, clamped lerps).
#include <algorithm>
#include <cmath>

#include "engine/math/MathTypes.h"

namespace engine::Mathf {

inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

// The largest magnitude a number read from outside data may have: the square and the product of any
// two such numbers still fit in a float, so a speed times a time (or a distance squared) cannot
// overflow to infinity and poison what it touches with NaN. Nothing authored comes near it.
inline constexpr double kMaxDataMagnitude = 1e18;
// A number from a file or a stored preference the game can compute with: finite and within the bound.
inline bool IsUsableDataNumber(double v) {
    return std::fabs(v) <= kMaxDataMagnitude;  // false for NaN too
}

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

// Normalised linear interpolation from `a` to `b` along the shorter arc (the two signs of a quaternion
// are the same rotation: `b` is flipped when it lies on the far side of `a`).
inline Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion to = glm::dot(a, b) < 0.0f ? -b : b;
    const Quaternion q = a * (1.0f - t) + to * t;
    const float len = glm::length(q);
    return len > 1e-12f ? q / len : Quaternion(1, 0, 0, 0);
}
// The same with `t` clamped to [0, 1].
inline Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Rotation from Euler angles in degrees, applied about z, then x, then y: the order scene files and
// clips author rotations in.
inline Quaternion Euler(const Vector3& deg) {
    const Quaternion qx = glm::angleAxis(deg.x * Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(deg.y * Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(deg.z * Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

}  // namespace engine::Mathf
