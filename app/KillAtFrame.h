#pragma once
// `play --kill-at-frame N`: the process kills itself with SIGKILL at frame N, as a crash or a
// power cut would, with nothing flushed or torn down. Crash tests pick N from a seed, so every
// kill moment can be replayed.
namespace app {

class KillAtFrame {
public:
    // Arms the kill for frame `frame` (1 or more); 0 leaves the run alone.
    static void Start(int frame);
};

}  // namespace app
