#pragma once
// How the garment shows its paint layer over its base, for code that must match the garment's
// shader byte for byte (the garment photo of `play --screenshots`, the painting tests).
//
// The paint layer starts as transparent white and every pass blends over it, so it holds its colour
// premultiplied towards white: rgb = a * colour + (1 - a) * white. Over a base the white part is
// replaced by the base, which keeps a soft edge between the two colours instead of lighter than both.
#include <cstdint>

namespace Huewave::BrushCode {

// One channel, 0..1: the paint (premultiplied towards white) with alpha `alpha` over `base`.
inline float CompositeOverBase(float base, float paint, float alpha) {
    const float c = paint - (1.0f - alpha) * (1.0f - base);
    return c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c);
}

// The same on 8-bit channels, rounded to nearest.
inline uint8_t CompositeOverBase(uint8_t base, uint8_t paint, uint8_t alpha) {
    const int c = paint - ((255 - alpha) * (255 - base) + 127) / 255;
    return static_cast<uint8_t>(c < 0 ? 0 : c);
}

}  // namespace Huewave::BrushCode
