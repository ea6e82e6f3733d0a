#pragma once
// The one writer thread for durable writes of user data: jobs run there one at a time, in the order
// posted, so a frame never waits on fsync. A job's Done callback runs afterwards on the main thread,
// at the next frame (DeliverFinished) or when a caller waits (Flush); the process waits for every
// queued job before it ends.
#include <cstddef>
#include <functional>

namespace engine {

class WriteQueue {
public:
    using Work = std::function<void()>;  // runs on the writer thread; must not log or touch the world
    using Done = std::function<void()>;  // runs on the main thread once Work has ended

    static void Post(Work work, Done done = {});
    // Blocks until every job posted so far has ended, then runs their Done callbacks in order.
    static void Flush();
    // Runs the Done callbacks of the jobs that have ended; never blocks. Once per frame.
    static void DeliverFinished();
    // Jobs posted whose Done has not run yet.
    static std::size_t Pending();
};

}  // namespace engine
