#pragma once
// The run's result inside a level: unknown until the level ends in a win or a loss.

namespace Huewave {

enum class GameResultType : int { Unknow = 0, Win = 1, Lost = 2 };

const char* ToString(GameResultType v);

}  // namespace Huewave
