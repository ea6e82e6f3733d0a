#pragma once
// The level's tunables (speeds, road width, dead zone, dye colours, painting materials), authored per
// level. When it starts it registers in the Context and takes any stored tester overrides, before
// the driver builds the runner from these values.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "debug/DebugProp.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Material.h"
#include "game/components/ForwardMotion.h"

namespace Huewave {

class DataConfig : public engine::Behaviour {
public:
    DataConfig();

    float playerSpeedForward = ForwardMotion::kDefaultSpeed;  // forward distance per 0.02 s of game time
    float playerSpeedTurn = 0.15f;  // lateral target change per screen pixel beyond the dead zone
    float playerDieDelay = 3.5f;    // seconds from a lost result to the fail view
    float roadWidth = 4.0f;         // lateral position stays within -roadWidth..+roadWidth
    float tweenRate = 0.1f;         // fraction of the remaining lateral distance covered per frame
    float moveRate = 0.2f;
    float mistouch = 15.0f;  // dead-zone size in screen pixels
    float brushSizeStart = 0.05f;
    float brushDiffuse = 0.1f;
    float brushSizeEnd = 0.2f;
    std::vector<engine::Color> brushColor;  // the droplet colours by index
    engine::AssetRef<engine::Material> matBrush;
    engine::AssetRef<engine::Material> matDecal;
    engine::AssetRef<engine::Material> matDecalLogo;
    engine::AssetRef<engine::Material> matCloth2;
    engine::AssetRef<engine::Material> matSink;

    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;

    // Builds one override record per public field, in declaration order (each applies its stored
    // value), and hands them to the data-config panel when one exists.
    void SetPanelDebug();
    const std::vector<PanelDebugCode::DebugProp>& DebugProps() const { return m_props; }

    // Set by the debug panels' library: hands the records to the data-config panel when it exists.
    static inline std::function<void(DataConfig&, std::vector<PanelDebugCode::DebugProp>&)> s_panelDebugHook;

private:
    std::vector<PanelDebugCode::DebugProp> m_props;
};

}  // namespace Huewave
