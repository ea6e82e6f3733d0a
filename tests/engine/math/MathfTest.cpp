#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"

namespace engine {
namespace {

::testing::AssertionResult Near(const Vector3& got, const Vector3& want, float eps = 1e-4f) {
    if (glm::length(got - want) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

Quaternion AboutY(float deg) {
    return glm::angleAxis(deg * Mathf::Deg2Rad, Vector3(0, 1, 0));
}

TEST(QuaternionLerp, TakesTheShorterArcWhicheverSignTheTargetHas) {
    const Quaternion a = AboutY(10);
    for (const Quaternion& b : {AboutY(30), -AboutY(30)}) {
        const Quaternion mid = Mathf::Lerp(a, b, 0.5f);
        EXPECT_NEAR(glm::length(mid), 1.0f, 1e-6f);
        // Halfway between 10 and 30 degrees about y, not the long way round.
        EXPECT_TRUE(Near(mid * Vector3(0, 0, 1), AboutY(20) * Vector3(0, 0, 1)));
    }
}

TEST(QuaternionLerp, ClampsTheFactorAndKeepsEndpoints) {
    const Quaternion a = AboutY(-40), b = -AboutY(100);
    const Vector3 f(0, 0, 1);
    EXPECT_TRUE(Near(Mathf::Lerp(a, b, 0) * f, a * f));
    EXPECT_TRUE(Near(Mathf::Lerp(a, b, 1) * f, b * f));
    EXPECT_TRUE(Near(Mathf::Lerp(a, b, -3) * f, a * f));
    EXPECT_TRUE(Near(Mathf::Lerp(a, b, 7) * f, b * f));
    // Opposite signs of one rotation: every factor gives that rotation.
    EXPECT_TRUE(Near(Mathf::Lerp(a, -a, 0.5f) * f, a * f));
}

TEST(EulerAngles, TurnAboutZThenXThenY) {
    struct Case {
        Vector3 angles;
        Vector3 in, out;
    } const cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw turns forward to the right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch turns forward down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll turns right to up
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // z first (right to up), then x (up to forward)
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // x first (forward to down); y leaves down alone
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // z first (right to up); y leaves up alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.angles.x << ", " << c.angles.y << ", " << c.angles.z);
        EXPECT_TRUE(Near(Mathf::Euler(c.angles) * c.in, c.out));
        // Reading the angles back gives the same rotation.
        const Quaternion again = Mathf::Euler(ToEulerDegrees(Mathf::Euler(c.angles)));
        EXPECT_TRUE(Near(again * c.in, c.out));
    }
}

}  // namespace
}  // namespace engine
