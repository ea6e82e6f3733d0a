#pragma once
// Geometry and colour utilities: a point of a parabolic arc, points on a horizontal circle, and the
// "#rrggbb" text of a colour.
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"

namespace BK {

class RenderHelper {
public:
    // The point at `time` (seconds, 0..maxTime) of an arc from start to end peaking `height` above
    // the straight line at half time, relative to start.
    static engine::Vector3 GetProPosition(const engine::Vector3& start, const engine::Vector3& end,
                                          float height, float maxTime, float time);
    // Points at angles 0, detlaTheta, ... below two pi (radians) around `center` in its horizontal
    // plane, then the first again to close the ring; empty when detlaTheta is not positive.
    static std::vector<engine::Vector3> GetCirclePointsAroundPos(const engine::Vector3& center, float radius,
                                                                 float detlaTheta);
    // "#rrggbb", each channel times 255 truncated, lowercase hex; alpha is not written.
    static std::string ToHexColor(const engine::Color& color);
    // Only meaningful in an editor; nothing to do in the game.
    static void ResetShaderInEditor(void* object);
};

}  // namespace BK
