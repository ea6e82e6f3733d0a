#include "game/components/GameData.h"

#include <string>

#include "engine/core/Debug.h"
#include "game/components/Context.h"
#include "game/driver/MainScript.h"

namespace Huewave {

void GameData::AddScore(int nValue) {
    m_nCount += nValue;
    if (m_nCount < 0) {
        engine::Debug::Log("输了");
        if (MainScript* driver = Context::GetInstance()->MainScript.get()) driver->SetGameResult(false);
    }
    engine::Debug::Log(std::to_string(m_nCount));
}

}  // namespace Huewave
