#include "engine/storage/WriteQueue.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

class Writer {
public:
    ~Writer() {
        // Static teardown: whatever is still queued is written before the process ends. The Done
        // callbacks are dropped, the main thread's services may already be gone.
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }

    void Post(WriteQueue::Work work, WriteQueue::Done done) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        // The browser build has no threads (and its files are in memory until the page stores
        // them): the job runs now, its Done at the next frame as usual.
        RunJob(Job{std::move(work), std::move(done)});
        ++m_posted;
        return;
#endif
        {
            std::lock_guard lock(m_mutex);
            if (!m_thread.joinable()) m_thread = std::thread([this] { Loop(); });
            m_jobs.push_back({std::move(work), std::move(done)});
            ++m_posted;
        }
        m_wake.notify_all();
    }

    void Flush() {
        {
            std::unique_lock lock(m_mutex);
            // Fixed at the call: with 5 posted and 3 ended it waits for 5, even if a sixth job
            // arrives meanwhile. Calling this from inside a job would wait forever, since that job
            // is in the target but ends only after returning.
            const std::size_t target = m_posted;
            m_idle.wait(lock, [&] { return m_ended >= target; });
        }
        DeliverFinished();
    }

    void DeliverFinished() {
        std::vector<WriteQueue::Done> finished;
        {
            std::lock_guard lock(m_mutex);
            finished.swap(m_finished);
        }
        for (WriteQueue::Done& done : finished) {
            {
                // Counted before the callback runs, so Pending() read inside it already leaves
                // this job out.
                std::lock_guard lock(m_mutex);
                ++m_delivered;
            }
            if (done) done();
        }
    }

    std::size_t Pending() {
        std::lock_guard lock(m_mutex);
        return m_posted - m_delivered;
    }

private:
    struct Job {
        WriteQueue::Work work;
        WriteQueue::Done done;
    };

    void Loop() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stop || !m_jobs.empty(); });
            if (m_jobs.empty()) return;  // stopping, and nothing left to write
            Job job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            RunJob(std::move(job));
            lock.lock();
        }
    }

    // Runs outside the lock; takes it to hand the Done callback over.
    void RunJob(Job job) {
        try {
            if (job.work) job.work();
        } catch (...) {
            // A job reports through its own state; one that throws must not end the writer.
        }
        std::lock_guard lock(m_mutex);
        m_finished.push_back(std::move(job.done));
        ++m_ended;
        m_idle.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_idle;
    std::deque<Job> m_jobs;
    std::vector<WriteQueue::Done> m_finished;
    std::size_t m_posted = 0, m_ended = 0, m_delivered = 0;
    bool m_stop = false;
    std::thread m_thread;
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}

}  // namespace

void WriteQueue::Post(Work work, Done done) {
    TheWriter().Post(std::move(work), std::move(done));
}

void WriteQueue::Flush() {
    TheWriter().Flush();
}

void WriteQueue::DeliverFinished() {
    TheWriter().DeliverFinished();
}

std::size_t WriteQueue::Pending() {
    return TheWriter().Pending();
}

}  // namespace engine
