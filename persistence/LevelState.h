#pragma once
// Progress of one level in the save record; stored as its number.
#include <cstdint>

enum class LevelState : std::int32_t { Lock = 0, Unlock = 1, Passed = 2 };
