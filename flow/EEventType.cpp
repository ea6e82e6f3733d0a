#include "flow/EEventType.h"

std::string ToString(EEventType type) {
    switch (type) {
        case EEventType::Debug_Info:
            return "Debug_Info";
        case EEventType::Game_Prepare:
            return "Game_Prepare";
        case EEventType::Game_Playing:
            return "Game_Playing";
        case EEventType::Game_Win:
            return "Game_Win";
        case EEventType::Game_Lose:
            return "Game_Lose";
        case EEventType::System_Shop:
            return "System_Shop";
        case EEventType::Logic_AddItem:
            return "Logic_AddItem";
        case EEventType::Logic_ReduceItem:
            return "Logic_ReduceItem";
    }
    // Other keys print as their number, as an unnamed value of an integer enumeration does.
    return std::to_string(static_cast<int>(type));
}
