#pragma once
// Where text or laid-out children sit inside a rectangle: three rows (upper, middle, lower) of three
// columns (left, centre, right), numbered 0..8 as scene files write them.

namespace engine::ui {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalAlignment(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 upper, 0.5 middle, 1 lower (measured downwards from the top edge).
inline float VerticalAlignment(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace engine::ui
