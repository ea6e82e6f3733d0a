/*
 * Supplies a level's tunables with defaults, exposes them to the engine by name and publishes the
 * component in the Context when it starts. Stored overrides are then applied field by field, so
 * code that reads the values through the Context gets the adjusted ones once Start has returned.
 * The finished records go to the panel hook if one is set.
 */
#include "game/components/DataConfig.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "foundation/Debugger.h"
#include "game/components/Context.h"

HUEWAVE_COMPONENT(Huewave::DataConfig, "Huewave.DataConfig");

namespace Huewave {

// Droplets pick a colour by index, so the order matters: index 0 is the red, index 7 white.
// Channels written as n / 255 become 0..1 values, for example 251 / 255 is about 0.984.
DataConfig::DataConfig()
    : brushColor{
          {251 / 255.0f, 56 / 255.0f, 48 / 255.0f, 1},
          {79 / 255.0f, 178 / 255.0f, 33 / 255.0f, 1},
          {16 / 255.0f, 101 / 255.0f, 191 / 255.0f, 1},
          {1, 187 / 255.0f, 40 / 255.0f, 1},
          {255, 0, 255, 1},  // red and blue at 255, not 1: an 8-bit target shows it as magenta
          {0.5f, 0.5f, 0.5f, 1},
          {0, 0, 0, 1},
          {1, 1, 1, 1},
      } {}

// Keeps the header's declaration order, which the override records are documented to follow.
void DataConfig::Reflect(engine::FieldVisitor& v) {
    v.Field("playerSpeedForward", playerSpeedForward);
    v.Field("playerSpeedTurn", playerSpeedTurn);
    v.Field("playerDieDelay", playerDieDelay);
    v.Field("roadWidth", roadWidth);
    v.Field("tweenRate", tweenRate);
    v.Field("moveRate", moveRate);
    v.Field("mistouch", mistouch);
    v.Field("brushSizeStart", brushSizeStart);
    v.Field("brushDiffuse", brushDiffuse);
    v.Field("brushSizeEnd", brushSizeEnd);
    v.Field("brushColor", brushColor);
    v.Field("matBrush", matBrush);
    v.Field("matDecal", matDecal);
    v.Field("matDecalLogo", matDecalLogo);
    v.Field("matCloth2", matCloth2);
    v.Field("matSink", matSink);
}

void DataConfig::Start() {
    Context::GetInstance()->DataConfig = this;
    SetPanelDebug();
}

void DataConfig::SetPanelDebug() {
    // Dropping the old records first keeps a repeated call from listing each field twice.
    m_props.clear();
    for (const std::string& name : engine::FieldNames(*this)) {
        // The reference is used only within this pass, because the next emplace_back may
        // reallocate the vector.
        const PanelDebugCode::DebugProp& prop = m_props.emplace_back(name, this);
        // A tester's stored value changes how the level plays: the log says so at each level start.
        if (prop.loadRefused())
            BK::Debugger::LogError("[Brelko] " + prop.loadNote());
        else if (!prop.loadNote().empty())
            BK::Debugger::LogDebug("[Brelko] " + prop.loadNote());
    }
    // Runs after the loop, so the hook gets the full list and no later growth moves the records it
    // was given.
    if (s_panelDebugHook) s_panelDebugHook(*this, m_props);
}

}  // namespace Huewave
