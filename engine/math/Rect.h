#pragma once
// An axis-aligned rectangle: x, y of its bottom-left corner plus width and height. Used for screen
// pixels (origin bottom-left), texture coordinates and camera viewports (0..1).
#include <algorithm>

#include "engine/math/MathTypes.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    bool operator==(const Rect&) const = default;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }

    // Points on the max edges count as outside, so adjacent rects never both contain a point.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax();
    }
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    // The common part of two rects; zero size when they do not overlap.
    static Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    static constexpr Rect MinMax(float x0, float y0, float x1, float y1) {
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace engine
