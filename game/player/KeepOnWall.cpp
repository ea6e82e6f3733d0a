/*
 * Holds a node's local x within the road, with bounds read from the DataConfig once at
 * construction, or 4 to each side without one.
 */
#include "game/player/KeepOnWall.h"

#include "game/components/Context.h"
#include "game/components/DataConfig.h"

namespace Huewave::PlayerCode {

KeepOnWall::KeepOnWall(engine::Transform* t) : transform(t) {
    const DataConfig* config = Context::GetInstance()->DataConfig.get();
    const float width = config ? config->roadWidth : 4.0f;
    fRoadLeft = -width;
    fRoadRight = width;
}

void KeepOnWall::OnUpdate() {
    engine::Transform* t = transform.get();
    if (!m_bEnable || !t) return;
    vecTmp = t->localPosition();
    // With bounds of -4 and 4, an x of 5.2 becomes 4 and -3 stays; y and z pass through unchanged.
    if (vecTmp.x < fRoadLeft)
        vecTmp.x = fRoadLeft;
    else if (vecTmp.x > fRoadRight)
        vecTmp.x = fRoadRight;
    t->SetLocalPosition(vecTmp);
}

}  // namespace Huewave::PlayerCode
