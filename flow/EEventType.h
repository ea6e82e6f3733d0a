#pragma once
// The keys of the event bus: state changes of the game state machine, item count changes of the
// bag record and the debug info toggle. The bus itself accepts any integer key.
#include <string>

enum class EEventType : int {
    Debug_Info = 0,  // param1: the toggle state (bool)
    Game_Prepare = 1,
    Game_Playing = 2,
    Game_Win = 3,
    Game_Lose = 4,
    System_Shop = 5,
    Logic_AddItem = 6,     // param1: the item's new count (int), param2: the amount added (int)
    Logic_ReduceItem = 7,  // param1: the item's new count (int), param2: the amount removed (int)
};

// The value's name ("Game_Win"); the number as text for values outside the list.
std::string ToString(EEventType type);
