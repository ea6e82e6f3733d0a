#pragma once
// Game clocks. Scaled time drives gameplay; real time drives timers that must ignore the scale.
// Headless runs advance by a fixed step (1/60 s by default) and never sleep.

namespace engine {

class Time {
public:
    static float time() { return s_time; }                        // seconds of scaled game time since start
    static float deltaTime() { return s_deltaTime; }              // seconds of scaled time this frame
    static float unscaledDeltaTime() { return s_unscaledDelta; }  // seconds of real time this frame
    static float unscaledTime() { return s_unscaledTime; }        // seconds of real time since start
    static float realtimeSinceStartup() { return s_realtime; }    // seconds since the process started
    static int frameCount() { return s_frameCount; }
    static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }

    // Fixed step of headless runs, seconds; 0 means the frame measures real time.
    static float fixedStep() { return s_fixedStep; }
    static void SetFixedStep(float seconds) { s_fixedStep = seconds; }

    // Frame phase 1: advance the clocks by one frame of `realSeconds` (unscaled).
    static void Advance(float realSeconds);
    // Adds real time that passed outside the frame loop (the application was in the background).
    static void AddRealtime(float seconds) { s_realtime += seconds; }
    static void Reset();

private:
    static inline float s_time = 0;
    static inline float s_deltaTime = 0;
    static inline float s_unscaledDelta = 0;
    static inline float s_unscaledTime = 0;
    static inline float s_realtime = 0;
    static inline int s_frameCount = 0;
    static inline float s_timeScale = 1;
    static inline float s_fixedStep = 1.0f / 60.0f;
};

}  // namespace engine
