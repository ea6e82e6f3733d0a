#include "statemachine/SetupGame.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "foundation/Debugger.h"
#include "foundation/StaticResets.h"
#include "framework/GameLevelManager.h"
#include "services/ads/Advertising.h"
#include "services/ads/PellumInterface.h"
#include "services/analytics/AnalyticsSDKManager.h"

HUEWAVE_COMPONENT(SetupGame, "SetupGame");

namespace {
void ResetStatics() {
    SetupGame::IsStart = false;
    SetupGame::m_gameObj.Reset();
}
}  // namespace

void SetupGame::Start() {
    BK::StaticResets::Add(&ResetStatics);
    IsStart = true;
    m_gameObj = engine::SceneObject::Find(m_gameObjName);
    if (!m_gameObj) {
        BK::Debugger::LogError("[Brelko] Game Obj {0} is not exist! Exit this game", m_gameObjName);
        return;
    }
    engine::DontDestroyOnLoad(m_gameObj.get());
    engine::Application::SetTargetFrameRate(60);
    if (auto* analytics = AnalyticsSDKManager::Instance()) {
        analytics->SetAccount("", "", "Brelko", "None");
        analytics->GameStart();
    }
    if (auto* ads = Advertising::Instance()) ads->Init();
    PellumInterface::Init();
    if (auto* levels = GameLevelManager::Instance()) levels->LoadCurrentLevel();
}
