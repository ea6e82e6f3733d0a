#pragma once
// Run counters of a level (block type, capacity and score). Nothing in the level flow changes them,
// but AddScore below zero still reports a loss to the driver, through the hook the driver sets.
#include <memory>

namespace Huewave {

class NodeStore;

class GameData {
public:
    int m_nBlockType = 0;
    int m_nCapacity = 3;
    int m_nCount = 0;
    std::shared_ptr<Huewave::NodeStore> NodeStore;  // never set

    // Hands a result to the context's level driver; the driver sets it while the program starts (it
    // sits above these counters). Unset, a result goes nowhere.
    static inline void (*s_setGameResult)(bool bWinOrLost) = nullptr;

    void SetBlockType(int n) { m_nBlockType = n; }
    bool CheckCorrect(int blockType) const { return blockType == m_nBlockType; }
    bool IsFull() const { return m_nCount >= m_nCapacity; }
    void AddScore(int nValue);
};

}  // namespace Huewave
