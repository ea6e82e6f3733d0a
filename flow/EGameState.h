#pragma once
// The game's app-level states; GameController is the only place that changes the current one.
#include <string>

enum class EGameState : int {
    None = 0,
    GamePrepare = 1,
    GamePlaying = 2,
    GameWin = 3,
    GameLose = 4,
    Shop = 5,
};

// The value's name ("GameWin"); the number as text for values outside the list.
std::string ToString(EGameState state);
