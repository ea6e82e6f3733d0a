#pragma once
// Where every engine system runs inside its frame phase, in one table. The phases themselves run in
// the order engine/platform/MainLoop.cpp lists; within a phase, lower orders run first. A system
// registers with its name here (FrameSystems::Register(FrameOrder::kTweens, ...)); add new ones here.
// The kApp* slots are kept for the application above the engine, which says in its own table which of
// its tools takes each.
#include <array>

#include "engine/core/FrameSystems.h"

namespace engine::FrameOrder {

// Input: the UI event system turns this frame's presses and releases into clicks. Before it, the
// application's first slot of the frame, three that see the frame's input before anything reacts to
// it, and one just before the clicks.
inline constexpr FrameSlot kAppFrameStart{FramePhase::Input, -1000};
inline constexpr FrameSlot kAppInputFirst{FramePhase::Input, -600};
inline constexpr FrameSlot kAppInputSecond{FramePhase::Input, -500};
inline constexpr FrameSlot kAppInputThird{FramePhase::Input, -400};
inline constexpr FrameSlot kAppBeforeUiEvents{FramePhase::Input, -100};
inline constexpr FrameSlot kUiEvents{FramePhase::Input, 0};

// Physics: an application slot mid-frame, after input and before contacts and drawing.
inline constexpr FrameSlot kAppMidFrame{FramePhase::Physics, -1000};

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
// An application overlay under the labels, which can write over it.
inline constexpr FrameSlot kAppOverlay{FramePhase::GUI, 5};
// `play --watch` lays its error box under the labels, which write the errors over it.
inline constexpr FrameSlot kWatchOverlay{FramePhase::GUI, 5};
inline constexpr FrameSlot kGuiLabels{FramePhase::GUI, 10};
// An application slot on the finished frame, before it is presented.
inline constexpr FrameSlot kAppFrameDrawn{FramePhase::GUI, 1000};

// Present: the frame's sound is mixed once everything that plays sounds has run (engine/audio); then
// an application slot that sees the frame's sounds.
inline constexpr FrameSlot kAudioMix{FramePhase::Present, -20};
inline constexpr FrameSlot kAppFrameMixed{FramePhase::Present, -10};

// Present: swap (or keep) the frame, then pump window events, which take effect at the next frame's
// input phase.
inline constexpr FrameSlot kPresent{FramePhase::Present, 0};
inline constexpr FrameSlot kWindowEvents{FramePhase::Present, 10};
// Application slots after the frame is shown (what it does there reaches the next frame's input),
// one late in the frame, and the last of the frame.
inline constexpr FrameSlot kAppFrameShown{FramePhase::Present, 1000};
inline constexpr FrameSlot kAppFrameLate{FramePhase::Present, 1500};
inline constexpr FrameSlot kAppFrameEnd{FramePhase::Present, 2000};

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
inline constexpr FrameSlot kResetAudio{FramePhase::Reset, 90};

// clang-format off: one slot a line, so that adding one touches one line
inline constexpr std::array kAll{kAppFrameStart,     kAppInputFirst,  kAppInputSecond,      kAppInputThird,
                                 kAppBeforeUiEvents, kUiEvents,       kAppMidFrame,         kPhysicsContacts,
                                 kTimelines,         kTweens,         kAnimators,           kCameras,
                                 kCanvases,          kFlush2D,        kAppOverlay,          kGuiLabels,
                                 kAppFrameDrawn,     kAudioMix,       kAppFrameMixed,       kPresent,
                                 kWindowEvents,      kAppFrameShown,  kAppFrameLate,        kAppFrameEnd,
                                 kResetStatics,      kResetUiEvents,  kResetPhysics,        kResetTimelines,
                                 kResetTweens,       kResetAnimators, kResetVirtualCameras, kResetCanvases,
                                 kResetUiLayout,     kResetGuiLabels, kResetAudio};
// clang-format on

constexpr bool AllDistinct() {
    for (size_t i = 0; i < kAll.size(); ++i)
        for (size_t j = i + 1; j < kAll.size(); ++j)
            if (kAll[i] == kAll[j]) return false;
    return true;
}
static_assert(AllDistinct(), "two engine systems share a frame slot");

}  // namespace engine::FrameOrder
