#pragma once
// The run's shared record: one process-wide instance through which a level's driver, tunables,
// runner, steering and painter reach each other. Each level's components overwrite its fields;
// only DoDestroy drops it.
#include <memory>

#include "engine/core/Object.h"
#include "game/components/GameResultType.h"
#include "game/components/GameStateType.h"

namespace Huewave {

class NodeStore;
class MainScript;
class DataConfig;
class TemplateRes;
class CameraManager;
class PlayTouch;
class UIController;
class GameData;
namespace PlayerCode {
class Player;
}
namespace BrushCode {
class BrushRiseList;
class BrushDraw;
}  // namespace BrushCode

class Context {
public:
    // The one instance, made empty on first call (and again after DoDestroy).
    static Context* GetInstance();

    std::shared_ptr<Huewave::NodeStore> NodeStore;
    engine::Ref<Huewave::MainScript> MainScript;
    engine::Ref<Huewave::DataConfig> DataConfig;
    engine::Ref<Huewave::TemplateRes> TemplateRes;
    GameStateType gameState = GameStateType::Menu;
    GameResultType gameResult = GameResultType::Unknow;
    std::shared_ptr<Huewave::CameraManager> CameraManager;
    std::shared_ptr<Huewave::PlayTouch> PlayTouch;
    std::shared_ptr<PlayerCode::Player> player;
    std::shared_ptr<BrushCode::BrushRiseList> BrushRiseList;
    std::shared_ptr<BrushCode::BrushDraw> BrushDraw;
    std::shared_ptr<Huewave::UIController> UIController;  // absent in the shipped level flow
    std::shared_ptr<Huewave::GameData> GameData;
    // The registered driver's per-frame step is on (its m_bEnable): steering reads this, not the driver,
    // which sits above it. Off again when that driver goes.
    bool driverStepOn = false;

    // Resets the per-run records: state Menu, result Unknow, fresh node store, counters and cameras.
    void Initial();
    // Notifies the run-state change first and stores it after, so listeners still read the old state.
    void SetGameState(GameStateType nValue);
    bool CheckGameState(GameStateType nValue) const { return gameState == nValue; }
    // Tears the run services (dispatcher, frame timer) down and drops the instance; nResult unused.
    void DoDestroy(int nResult);
    void NextLevel() {}

private:
    // Never freed at exit: run objects torn down late still reach it.
    static inline Context* s_instance = nullptr;
};

}  // namespace Huewave
