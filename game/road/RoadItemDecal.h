#pragma once
// A print station: when the garment enters its trigger it stamps its decal over the garment and
// merges it into the base at once, plays its press animation and holds the runner for m_TimePause
// seconds. It stamps once. While the garment is no longer seen by its backward ray, unconfirmed
// paint is dropped.
#include <memory>

#include "engine/assets/AssetRef.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Texture2D.h"
#include "game/road/RoadItem.h"
#include "game/road/RoadItemType.h"

namespace Huewave::RoadItemCode {

class RoadItemDecal : public RoadItem {
public:
    RoadItemType m_BlockType = RoadItemType::Decal;
    float m_TimePause = 0.5f;  // seconds the runner stops at the stamp
    engine::AssetRef<engine::Texture> m_texture;
    engine::Vector3 m_vec3RayEnd{0, 0, 0};
    engine::RaycastHit m_hitInfo;
    float m_timeNext = 0;      // not used
    bool m_bBrushing = false;  // the presence ray saw the garment in the last frame
    int m_nLayerMask = 0;
    engine::Vector2 vec2{0.5f, 0.5f};  // texture-space centre of the decal

    static constexpr float kRayLength = 7;  // world units, backwards from the station

    void Initial() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void DelayRun();
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Huewave::RoadItemCode
