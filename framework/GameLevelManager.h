#pragma once
// Knows which level row is current, switches into that level's scene together with the UI scene,
// and moves the player on to the next level after a win. Progress lives in the save record, rows in
// the level table. Survives scene loads: `GameLevelManager::Instance()->LoadCurrentLevel()`.
#include <memory>
#include <string>

#include "foundation/SceneSingleton.h"
#include "tables/LEVEL_DATA.h"

class GameLevelManager : public BK::SceneSingleton<GameLevelManager> {
public:
    std::shared_ptr<LEVEL_DATA> m_currentLevel;  // none before the first load and after an unknown id
    std::string m_uiScene = "GameUI";
    // The state machine's prepare entry. The state machine sits above this library, so it sets this
    // when it is linked in; until then a finished change only logs.
    static inline void (*s_gamePrepare)() = nullptr;

    // Makes the level current and changes scenes into [its SCENE, "GameUI"].
    void LoadLevel(int id);
    // Loads the level the save record names as current.
    void LoadCurrentLevel();
    // Marks the current level passed (score 0), advances the record and loads the current level.
    void UnlockLevel();
    // The scene change's end callback: the game enters GamePrepare (through `s_gamePrepare`).
    void OnChangeFinished();
    std::string GetCurLevelName() const;  // "无" when no level is current
    int GetCurLevelIdx() const;           // 0 when no level is current

    void Reflect(engine::FieldVisitor& v) override;
};
