/*
 * Starts one DataConfig in a headless world and checks that it registers in Context, takes its
 * stored overrides and passes its fields by name to the debug hook.
 */
#include "game/components/DataConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/components/Context.h"

namespace {

using Huewave::DataConfig;

TEST(DataConfig, StartRegistersAppliesOverridesAndHandsEveryFieldToThePanel) {
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    // The key is DebugProp_ followed by the field name. It has to be stored before the component
    // starts, because that is when overrides are applied.
    engine::Prefs::SetFloat("DebugProp_roadWidth", 2.5f);
    engine::Prefs::SetFloat("DebugProp_brushColor", 9);  // a colour list takes no override
    std::vector<std::string> handed;
    DataConfig::s_panelDebugHook = [&](DataConfig&, std::vector<PanelDebugCode::DebugProp>& props) {
        for (const auto& p : props)
            handed.push_back(p.GetName());
    };
    auto* config = w.Create("Level")->AddComponent<DataConfig>();
    w.Step();
    // The hook is static and refers to the local vector, so it must be cleared before the test
    // returns; a config started later would otherwise write to a dead object.
    DataConfig::s_panelDebugHook = nullptr;

    EXPECT_EQ(Huewave::Context::GetInstance()->DataConfig.get(), config);
    EXPECT_FLOAT_EQ(config->roadWidth, 2.5f);
    EXPECT_FLOAT_EQ(config->playerSpeedForward, 0.3f);
    // The comparison covers order as well as names, so adding, removing or moving a field means
    // changing this list too.
    const std::vector<std::string> fields = {
        "playerSpeedForward", "playerSpeedTurn", "playerDieDelay", "roadWidth",    "tweenRate",  "moveRate",
        "mistouch",           "brushSizeStart",  "brushDiffuse",   "brushSizeEnd", "brushColor", "matBrush",
        "matDecal",           "matDecalLogo",    "matCloth2",      "matSink"};
    EXPECT_EQ(handed, fields);
    ASSERT_EQ(config->brushColor.size(), 8u);
    EXPECT_EQ(config->brushColor[4], (engine::Color{255, 0, 255, 1}));
    EXPECT_EQ(config->brushColor[0], (engine::Color{251 / 255.0f, 56 / 255.0f, 48 / 255.0f, 1}));
}

}  // namespace
