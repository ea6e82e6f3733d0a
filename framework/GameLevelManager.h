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

    // Makes the level current and changes scenes into [its SCENE, "GameUI"]. An unknown id clears the
    // current level; a change the switcher refuses (its scene is missing) keeps the one before.
    void LoadLevel(int id);
    // Loads the level the save record names as current.
    // Loads the level the save record names; one the table does not hold falls back to its first.
    void LoadCurrentLevel();
    // Marks the current level passed (score 0), advances the record and loads the current level.
    void UnlockLevel();
    // The end of the latest change this manager started: the game enters GamePrepare (through
    // `s_gamePrepare`). A change superseded by a later LoadLevel ends without it, so only the level
    // that ends up active prepares.
    void OnChangeFinished();
    std::string GetCurLevelName() const;  // "无" when no level is current
    int GetCurLevelIdx() const;           // 0 when no level is current

    void Reflect(engine::FieldVisitor& v) override;

private:
    void OnChangeEnded(int change);

    int m_lastChange = 0;                         // counts the changes started; the last one prepares
    std::shared_ptr<LEVEL_DATA> m_changingLevel;  // the row the last change loads
};
