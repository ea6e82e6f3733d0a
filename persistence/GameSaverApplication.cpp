#include "persistence/GameSaverApplication.h"

#include "engine/assets/ComponentRegistry.h"
#include "foundation/Debugger.h"
#include "persistence/GameSaver.h"

HUEWAVE_COMPONENT(GameSaverApplication, "GameSaverApplication");

void GameSaverApplication::OnApplicationQuit() {
    BK::Debugger::Log("[Brelko] 开始游戏退出存档......");
    // The end line waits for the files to be durable; the process waits for it before it ends.
    GameSaver::Instance()->Save([](bool) { BK::Debugger::Log("[Brelko] 游戏退出存档结束."); });
}

void GameSaverApplication::OnApplicationPause(bool pause) {
    BK::Debugger::Log("[Brelko] 开始游戏暂停存档...... focus ={0}", pause);
    if (pause) {
        GameSaver::Instance()->Save(
            [pause](bool) { BK::Debugger::Log("[Brelko] 游戏暂停存档结束. focus ={0}", pause); });
    } else {
        BK::Debugger::Log("[Brelko] 游戏暂停存档失败. focus ={0}", pause);
    }
}
