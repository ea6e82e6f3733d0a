#pragma once
// Resets of per-type static state (the singleton bases, the logging facade) that run in the world's
// Reset phase, so every fresh world in tests and tools starts from a clean process state.
namespace BK {

class StaticResets {
public:
    // Adds `reset` once (later adds of the same function are ignored). Safe from any thread.
    static void Add(void (*reset)());
    // Runs every added reset in the order added (the world's Reset phase calls it).
    static void RunAll();
};

}  // namespace BK
