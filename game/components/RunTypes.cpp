/*
 * Turns the two run enums into fixed text, returned as string literals that callers must not free.
 */
#include "game/components/GameResultType.h"
#include "game/components/GameStateType.h"

namespace Huewave {

const char* ToString(GameStateType v) {
    switch (v) {
        case GameStateType::Menu:
            return "Menu";
        case GameStateType::Playing:
            return "Playing";
        case GameStateType::Finish:
            return "Finish";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "Unknown";
}

const char* ToString(GameResultType v) {
    switch (v) {
        case GameResultType::Unknow:
            // Keeps the enumerator's spelling, which also sets this value apart from the "Unknown"
            // fallback.
            return "Unknow";
        case GameResultType::Win:
            return "Win";
        case GameResultType::Lost:
            return "Lost";
    }
    return "Unknown";
}

}  // namespace Huewave
