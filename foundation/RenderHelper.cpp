/*
 * Computes arc points, closed rings of points and colour text. The functions keep no state and
 * work from their arguments alone.
 */
#include "foundation/RenderHelper.h"

#include <cmath>

#include "foundation/Debugger.h"
#include "foundation/Format.h"

namespace BK {

engine::Vector3 RenderHelper::GetProPosition(const engine::Vector3& start, const engine::Vector3& end,
                                             float height, float maxTime, float time) {
    const float d = glm::distance(start, end);
    // Both values are divisors below: d also through h, which would make the height term 0 / 0.
    if (d == 0 || maxTime <= 0) return engine::Vector3(0);  // no arc to follow
    const float s = d / maxTime * time;
    const float h = d / 2;
    const engine::Vector3 direction = (end - start) / d;
    // A parabola over the distance s covered so far: with d = 10 and height = 4, h is 5, so s = 0
    // gives 0, s = 5 gives 4 and s = 10 gives 0 again.
    const float y = height - (s - h) * (s - h) * height / (h * h);
    return direction * s + engine::Vector3(0, y, 0);
}

std::vector<engine::Vector3> RenderHelper::GetCirclePointsAroundPos(const engine::Vector3& center,
                                                                    float radius, float detlaTheta) {
    std::vector<engine::Vector3> points;
    // Written as a negation so that NaN is refused as well.
    if (!(detlaTheta > 0)) {
        // A step of zero would never reach the end of the circle.
        Debugger::LogError("[Brelko] GetCirclePointsAroundPos: detlaTheta must be positive, got {0}",
                           detlaTheta);
        return points;
    }
    // A step of 1.5 gives the angles 0, 1.5, 3, 4.5 and 6, so the closed ring has six points.
    for (float a = 0; a < 6.2831855f; a += detlaTheta)
        points.emplace_back(center.x + std::cos(a) * radius, center.y, center.z + std::sin(a) * radius);
    if (!points.empty()) points.push_back(points.front());
    return points;
}

std::string RenderHelper::ToHexColor(const engine::Color& color) {
    return Format("#{0:x2}{1:x2}{2:x2}", static_cast<int>(color.r * 255), static_cast<int>(color.g * 255),
                  static_cast<int>(color.b * 255));
}

void RenderHelper::ResetShaderInEditor(void*) {}

}  // namespace BK
