/*
 * Start stores the frame and registers a per-frame check that raises SIGKILL from that frame on;
 * once armed, later calls change nothing.
 */
#include "app/KillAtFrame.h"

#include <csignal>

#include "app/FrameSlots.h"
#include "engine/core/Time.h"

namespace app {

namespace {

int s_frame = 0;

void Frame() {
    if (s_frame > 0 && engine::Time::frameCount() >= s_frame) std::raise(SIGKILL);
}

}  // namespace

void KillAtFrame::Start(int frame) {
    if (frame <= 0 || s_frame > 0) return;
    s_frame = frame;
    engine::FrameSystems::Register(app::FrameSlots::kKillAtFrame, "kill at frame", &Frame);
}

}  // namespace app
