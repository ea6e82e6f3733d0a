#pragma once
// Keeps the runner node between the road's edges: after each frame's easing its local x is clamped
// to [fRoadLeft, fRoadRight]. A narrow road stretch tightens the bounds through SetRoadWidth.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"

namespace Huewave::PlayerCode {

class KeepOnWall {
public:
    // Bounds from the level's road width: -roadWidth .. +roadWidth.
    explicit KeepOnWall(engine::Transform* transform);

    engine::Vector3 vecTmp{0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Transform> transform;  // the clamped node
    bool m_bEnable = true;
    float fRoadLeft = 4.0f;   // smallest allowed local x
    float fRoadRight = 4.0f;  // largest allowed local x

    void SetRoadWidth(float fLeft, float fRight) {
        fRoadLeft = fLeft;
        fRoadRight = fRight;
    }
    void SetEnable(bool b) { m_bEnable = b; }
    void OnUpdate();
};

}  // namespace Huewave::PlayerCode
