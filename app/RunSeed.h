#pragma once
// The seed of a play run: the one given (--seed, a replay's), else one drawn at start; either way
// it is logged and in the report, so any run can be played again.
#include <cstdint>
#include <optional>

namespace app::RunSeed {

// Seeds the game's random source for this run; returns the seed in use.
uint32_t Choose(std::optional<uint32_t> given);

}  // namespace app::RunSeed
