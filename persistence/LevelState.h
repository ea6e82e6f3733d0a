#pragma once
// Progress of one level in the save record; stored as its number, printed by name.
#include <cstdint>

enum class LevelState : std::int32_t { Lock = 0, Unlock = 1, Passed = 2 };

inline const char* ToString(LevelState state) {
    switch (state) {
        case LevelState::Lock:
            return "Lock";
        case LevelState::Unlock:
            return "Unlock";
        case LevelState::Passed:
            return "Passed";
    }
    return "?";
}
