#pragma once
// A dye dropper above the road: every m_BrushDelay seconds it casts a ray 20 units straight down;
// where the ray meets the garment it starts a growing stain of its colour at the hit's texture
// coordinate (through the rise list) and shows its spray effect there. A drop lands a little off
// the stream's line, drawn from the game's seeded source: no two runs lay quite the same stains.
#include "engine/core/Object.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/RaycastHit.h"
#include "game/brush/BrushColor.h"
#include "game/road/RoadItem.h"
#include "game/road/RoadItemType.h"

namespace engine {
class SceneObject;
}

namespace Huewave::RoadItemCode {

class RoadItemDroplet : public RoadItem {
public:
    RoadItemType m_BlockType = RoadItemType::Droplet;
    BrushCode::BrushColor m_BrushColor = BrushCode::BrushColor::red;
    float m_BrushDelay = 0;                       // seconds between two ray tests
    float m_brushSizeStart = 0.05f;               // texture units
    float m_brushDiffuse = 0.1f;                  // texture units per second
    float m_brushSizeEnd = 0.2f;                  // texture units
    engine::Ref<engine::SceneObject> m_Fx_Spray;  // template of the spray effect
    float m_brushScatter = 0.015f;                // texture units: how far off the hit a stain may land
    engine::Color m_color{1, 1, 1, 1};
    engine::Vector3 m_vec3RayEnd{0, 0, 0};
    engine::RaycastHit hitInfo;
    float m_timeNext = 0;  // game time of the next ray test
    int m_nLayerMask = 0;
    bool m_bCatching = false;  // the last ray test hit the garment (for the catch sound)
    float m_fNextDrip = 0;     // game time from which a drip may sound again during a catch

    static constexpr float kRayLength = 20;     // world units, straight down
    static constexpr float kSprayLifetime = 3;  // seconds of game time
    static constexpr float kDripRepeat = 0.1f;  // seconds of game time between drips of one catch

    void Initial() override;
    // The level editor's variant: the colour from the scene's "DataConfig" object, no layer mask.
    void EditorInit();
    void Update() override;
    void Fx_Spray(const engine::Vector3& position);
    void CatchSound(int stain);
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Huewave::RoadItemCode
