#pragma once
// `play --autoplay`: a bot that plays as a person would, through the screen only. It presses the
// buttons of the panels it sees (start, next, restart) by pressing and releasing at their centre, and
// while the runner runs it drags a finger so she lines up with the road items ahead. It reads the
// frame after it is shown and feeds input for the next one; nothing in the game knows it is there.
namespace app {

class AutoplayBot {
public:
    // Starts the bot for this run. With `levels` > 0 the run ends once that many levels have ended
    // and the bot has gone on from the last of them (so its pass is recorded), or a moment after the
    // last end when no panel shows to go on from (a level scene opened on its own). With `cycle`, when the
    // game loads its last level again after a win there, the bot picks the first level from the
    // debug level list, so a long run plays every level in turn.
    static void Start(int levels, bool cycle = false);
    // Levels the bot has seen end (the game entered win or lose).
    static int LevelsEnded();
};

}  // namespace app
