#pragma once
// `play`: SIGINT (Ctrl-C), SIGTERM and SIGHUP end the run as closing the window does: the frame
// under way finishes, then the quit hooks, the quit save and the report run and the exit is 0. A
// second signal while that happens ends the process at once, for a run stuck in its shutdown.
namespace app {

class QuitOnSignal {
public:
    // Installs the handlers (before the window opens, so the window layer keeps them) and the frame
    // system that turns a caught signal into an application quit.
    static void Start();
};

}  // namespace app
