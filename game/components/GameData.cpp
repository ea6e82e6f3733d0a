/*
 * Keeps a running score and passes a loss to the hook whenever an addition leaves the total
 * negative.
 */
#include "game/components/GameData.h"

#include <string>

#include "engine/core/Debug.h"

namespace Huewave {

void GameData::AddScore(int nValue) {
    m_nCount += nValue;
    // A total of exactly 0 is no loss: from 2, adding -2 reports nothing, adding -3 does.
    if (m_nCount < 0) {
        engine::Debug::Log("输了");
        if (s_setGameResult) s_setGameResult(false);
    }
    engine::Debug::Log(std::to_string(m_nCount));
}

}  // namespace Huewave
