#pragma once
// The run's own state inside a level (not the app-level state machine): menu until the runner is
// started, playing, then finished once a result is known.

namespace Huewave {

enum class GameStateType : int { Menu = 0, Playing = 1, Finish = 2 };

const char* ToString(GameStateType v);

}  // namespace Huewave
