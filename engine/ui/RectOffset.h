#pragma once
// Padding of a layout group in canvas units: left, right, top, bottom.
#include "engine/assets/FieldVisitor.h"

namespace engine::ui {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    void Reflect(FieldVisitor& v) {
        v.Field("left", left);
        v.Field("right", right);
        v.Field("top", top);
        v.Field("bottom", bottom);
    }
};

}  // namespace engine::ui
