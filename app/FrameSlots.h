#pragma once
// Which of the engine's application frame slots each of the play command's tools takes, in frame
// order; each registers its system from its own file with the name given here.
#include "engine/core/FrameOrder.h"

namespace app::FrameSlots {

// The frame timing starts first (app/FrameStats.cpp).
inline constexpr engine::FrameSlot kFrameStatsBegin = engine::FrameOrder::kAppFrameStart;
// A replay's screen size of this frame, then the run's recording of this frame's step, screen and
// input (app/Replay.cpp, app/Recorder.cpp), then `play --watch` takes in changed asset files
// (app/AssetWatch.cpp): all before anything reacts to the input.
inline constexpr engine::FrameSlot kReplayScreen = engine::FrameOrder::kAppInputFirst;
inline constexpr engine::FrameSlot kRecorder = engine::FrameOrder::kAppInputSecond;
inline constexpr engine::FrameSlot kAssetWatch = engine::FrameOrder::kAppInputThird;
// The level log joins the bus before the UI's clicks (app/LevelLog.cpp).
inline constexpr engine::FrameSlot kLevelLog = engine::FrameOrder::kAppBeforeUiEvents;
// A test's self-kill at a chosen frame lands mid-frame (app/KillAtFrame.cpp).
inline constexpr engine::FrameSlot kKillAtFrame = engine::FrameOrder::kAppMidFrame;
// `play --watch` lays its error box under the labels, which write the errors over it.
inline constexpr engine::FrameSlot kWatchOverlay = engine::FrameOrder::kAppOverlay;
// The screenshots take the finished frame (app/Screenshots.cpp).
inline constexpr engine::FrameSlot kScreenshots = engine::FrameOrder::kAppFrameDrawn;
// The run-event log notes what the run did and sounded this frame (app/Sound.cpp).
inline constexpr engine::FrameSlot kRunEvents = engine::FrameOrder::kAppFrameMixed;
// The autoplay bot looks at the shown frame and feeds the next one's input (app/autoplay/).
inline constexpr engine::FrameSlot kAutoplay = engine::FrameOrder::kAppFrameShown;
// A stop signal caught during the frame ends the run after it (app/QuitOnSignal.cpp).
inline constexpr engine::FrameSlot kQuitOnSignal = engine::FrameOrder::kAppFrameLate;
// The frame timing ends last (app/FrameStats.cpp).
inline constexpr engine::FrameSlot kFrameStatsEnd = engine::FrameOrder::kAppFrameEnd;

}  // namespace app::FrameSlots
