#include "app/QuitOnSignal.h"

#include <csignal>
#include <cstdio>

#include "app/FrameSlots.h"
#include "engine/core/Application.h"
#include "engine/core/FrameOrder.h"

namespace app {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Written by the handler only; the frame system reads it. 0: no signal yet.
volatile std::sig_atomic_t s_caught = 0;
bool s_started = false;
bool s_quitting = false;

// Async-signal-safe: a flag, or the default action of the signal for the second one.
void OnSignal(int sig) {
    if (s_caught != 0) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    s_caught = sig;
}

const char* NameOf(int sig) {
    switch (sig) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

void Frame() {
    const int sig = s_caught;
    if (sig == 0 || s_quitting) return;
    s_quitting = true;
    std::fprintf(stderr, "huewave play: %s: ending the run (saving; a second signal stops it at once)\n",
                 NameOf(sig));
    engine::Application::Quit();
}

}  // namespace

void QuitOnSignal::Start() {
    if (s_started) return;
    s_started = true;
    struct sigaction action = {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : kSignals)
        sigaction(sig, &action, nullptr);
    engine::FrameSystems::Register(app::FrameSlots::kQuitOnSignal, "quit on signal", &Frame);
}

}  // namespace app
