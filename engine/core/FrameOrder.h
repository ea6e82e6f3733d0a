#pragma once
// Where every engine system runs inside its frame phase, in one table. The phases themselves run in
// the order engine/platform/MainLoop.cpp lists; within a phase, lower orders run first. A system
// registers with its name here (FrameSystems::Register(FrameOrder::kTweens, ...)); add new ones here.
#include <array>

#include "engine/core/FrameSystems.h"

namespace engine::FrameOrder {

// Input: the UI event system turns this frame's presses and releases into clicks. Before it, the
// play command's frame timing starts and its level log joins the bus (app/FrameStats, app/LevelLog).
inline constexpr FrameSlot kFrameStatsBegin{FramePhase::Input, -1000};
// A replay's screen size of this frame, then the run's recording of this frame's step, screen and
// input (app/Replay, app/Recorder), before anything reacts to the input.
inline constexpr FrameSlot kReplayScreen{FramePhase::Input, -600};
inline constexpr FrameSlot kRecorder{FramePhase::Input, -500};
// `play --watch`: changed asset files are taken in before the frame reacts to anything
// (app/AssetWatch).
inline constexpr FrameSlot kAssetWatch{FramePhase::Input, -400};
inline constexpr FrameSlot kLevelLog{FramePhase::Input, -100};
inline constexpr FrameSlot kUiEvents{FramePhase::Input, 0};

// Physics: a test's self-kill at a chosen frame lands mid-frame, after input and before drawing
// (app/KillAtFrame).
inline constexpr FrameSlot kKillAtFrame{FramePhase::Physics, -1000};

// Physics: contacts from the current poses.
inline constexpr FrameSlot kPhysicsContacts{FramePhase::Physics, 0};

// Animate: timelines first, so that a clip that starts a tween or sets an animator parameter is seen
// in the same frame; tweens before animators, which pose the transforms last.
inline constexpr FrameSlot kTimelines{FramePhase::Animate, 0};
inline constexpr FrameSlot kTweens{FramePhase::Animate, 10};
inline constexpr FrameSlot kAnimators{FramePhase::Animate, 20};

// Render: the cameras, by their depth.
inline constexpr FrameSlot kCameras{FramePhase::Render, 0};

// Canvas: the root UI canvases over the cameras.
inline constexpr FrameSlot kCanvases{FramePhase::Canvas, 0};

// GUI: what OnGUI drew in 2-D reaches the target first, then the queued labels go on top.
inline constexpr FrameSlot kFlush2D{FramePhase::GUI, 0};
// `play --watch` lays its error box under the labels, which write the errors over it.
inline constexpr FrameSlot kWatchOverlay{FramePhase::GUI, 5};
inline constexpr FrameSlot kGuiLabels{FramePhase::GUI, 10};
// The game's screenshots (app/Screenshots) take the finished frame, before it is presented.
inline constexpr FrameSlot kScreenshots{FramePhase::GUI, 1000};

// Present: swap (or keep) the frame, then pump window events, which take effect at the next frame's
// input phase.
inline constexpr FrameSlot kPresent{FramePhase::Present, 0};
inline constexpr FrameSlot kWindowEvents{FramePhase::Present, 10};
// The autoplay bot (app/autoplay) looks at the shown frame and feeds the next frame's input; the play
// command's frame timing ends last.
inline constexpr FrameSlot kAutoplay{FramePhase::Present, 1000};
inline constexpr FrameSlot kFrameStatsEnd{FramePhase::Present, 2000};

// Reset (after a world reset): state above the engine first, as it may hold engine handles, then
// the engine's systems from the top of the frame down.
inline constexpr FrameSlot kResetStatics{FramePhase::Reset, 0};
inline constexpr FrameSlot kResetUiEvents{FramePhase::Reset, 10};
inline constexpr FrameSlot kResetPhysics{FramePhase::Reset, 20};
inline constexpr FrameSlot kResetTimelines{FramePhase::Reset, 30};
inline constexpr FrameSlot kResetTweens{FramePhase::Reset, 40};
inline constexpr FrameSlot kResetAnimators{FramePhase::Reset, 50};
inline constexpr FrameSlot kResetVirtualCameras{FramePhase::Reset, 60};
inline constexpr FrameSlot kResetCanvases{FramePhase::Reset, 70};
inline constexpr FrameSlot kResetUiLayout{FramePhase::Reset, 75};
inline constexpr FrameSlot kResetGuiLabels{FramePhase::Reset, 80};

// clang-format off: one slot a line, so that adding one touches one line
inline constexpr std::array kAll{kFrameStatsBegin,
                                 kReplayScreen,
                                 kRecorder,
                                 kAssetWatch,
                                 kLevelLog,
                                 kUiEvents,
                                 kKillAtFrame,
                                 kPhysicsContacts,
                                 kTimelines,
                                 kTweens,
                                 kAnimators,
                                 kCameras,
                                 kCanvases,
                                 kFlush2D,
                                 kWatchOverlay,
                                 kGuiLabels,
                                 kScreenshots,
                                 kPresent,
                                 kWindowEvents,
                                 kAutoplay,
                                 kFrameStatsEnd,
                                 kResetStatics,
                                 kResetUiEvents,
                                 kResetPhysics,
                                 kResetTimelines,
                                 kResetTweens,
                                 kResetAnimators,
                                 kResetVirtualCameras,
                                 kResetCanvases,
                                 kResetUiLayout,
                                 kResetGuiLabels};
// clang-format on

constexpr bool AllDistinct() {
    for (size_t i = 0; i < kAll.size(); ++i)
        for (size_t j = i + 1; j < kAll.size(); ++j)
            if (kAll[i] == kAll[j]) return false;
    return true;
}
static_assert(AllDistinct(), "two engine systems share a frame slot");

}  // namespace engine::FrameOrder
