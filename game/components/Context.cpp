/*
 * Holds the run's shared instance and governs its lifetime. GetInstance creates it on demand, and
 * DoDestroy takes down the run services and moves it to a retired list instead of freeing it. Only
 * the registered static reset deletes retired instances.
 */
#include "game/components/Context.h"

#include <vector>

#include "flow/GTimer.h"
#include "flow/UIThreadEventDispather.h"
#include "foundation/StaticResets.h"
#include "game/components/CameraManager.h"
#include "game/components/GameData.h"
#include "game/components/NodeStore.h"

namespace Huewave {

namespace {
// Contexts dropped by DoDestroy stay allocated: the run objects of the old level still hold them,
// and the drop happens inside one of their own callbacks.
std::vector<Context*>& Retired() {
    static auto* retired = new std::vector<Context*>();
    return *retired;
}

void ResetStatics() {
    Context::GetInstance()->DoDestroy(0);
    std::vector<Context*> old;
    // Swapped out before deleting, so the loop walks a private list even if a destructor retires
    // another context.
    old.swap(Retired());
    for (Context* c : old)
        delete c;
}
}  // namespace

Context* Context::GetInstance() {
    if (!s_instance) {
        s_instance = new Context();
        BK::StaticResets::Add(&ResetStatics);
    }
    return s_instance;
}

// The camera manager searches the scene in its constructor, so call this once the level is loaded.
// Fields not assigned here keep their values.
void Context::Initial() {
    gameState = GameStateType::Menu;
    gameResult = GameResultType::Unknow;
    NodeStore = std::make_shared<Huewave::NodeStore>();
    GameData = std::make_shared<Huewave::GameData>();
    CameraManager = std::make_shared<Huewave::CameraManager>();
}

void Context::SetGameState(GameStateType nValue) {
    using namespace MoxUtils::UIThreadEventCode;
    UIThreadEventNormal* share = UIThreadEventDispather::GetEventShare();
    share->nValue = static_cast<int>(nValue);
    UIThreadEventDispather::GetInstance()->Notify(UIThreadEventType::GameStateChange, *share);
    // Stored last, so a state set by a listener during the notice is overwritten by this one.
    gameState = nValue;
}

void Context::DoDestroy(int /*nResult*/) {
    MoxUtils::UIThreadEventCode::UIThreadEventDispather::GetInstance()->DoDestroy();
    MoxUtils::GTimer::GetInstance()->DoDestroy();
    // Retires only the current instance; a repeated call on a dropped context cannot list it twice
    // and have it deleted twice.
    if (s_instance == this) {
        Retired().push_back(this);
        s_instance = nullptr;
    }
}

}  // namespace Huewave
