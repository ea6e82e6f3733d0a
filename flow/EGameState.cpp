/*
 * Maps a state to its enumerator's name; a value cast from outside the list matches no case and
 * comes out as its number, so 9 gives "9".
 */
#include "flow/EGameState.h"

std::string ToString(EGameState state) {
    switch (state) {
        case EGameState::None:
            return "None";
        case EGameState::GamePrepare:
            return "GamePrepare";
        case EGameState::GamePlaying:
            return "GamePlaying";
        case EGameState::GameWin:
            return "GameWin";
        case EGameState::GameLose:
            return "GameLose";
        case EGameState::Shop:
            return "Shop";
    }
    return std::to_string(static_cast<int>(state));
}
