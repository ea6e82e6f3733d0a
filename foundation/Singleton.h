#pragma once
// A plain process-wide object (no scene object) created on first use under a per-type lock.
// `class GameSaver : public BK::Singleton<GameSaver>`; callers read `GameSaver::Instance()`.
#include <atomic>
#include <memory>
#include <mutex>

#include "foundation/StaticResets.h"

namespace BK {

template <class T>
class Singleton {
public:
    // Double-checked creation: T's parameterless constructor runs once; if it throws, the exception
    // reaches the caller, nothing is stored and the next read tries again.
    static T* Instance() {
        if (T* p = s_instance.load(std::memory_order_acquire)) return p;
        // Recursive like a monitor: a constructor that reads Instance() re-enters instead of deadlocking.
        std::lock_guard<std::recursive_mutex> lock(s_lock);
        if (!s_instance.load(std::memory_order_relaxed)) {
            StaticResets::Add(&ResetStatics);
            auto created = std::make_unique<T>();
            if (!s_instance.load(std::memory_order_relaxed)) {
                s_owned = std::move(created);
                s_instance.store(s_owned.get(), std::memory_order_release);
            }
        }
        return s_instance.load(std::memory_order_acquire);
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    // World reset (tests): the next Instance() builds a fresh object.
    static void ResetStatics() {
        std::unique_ptr<T> old;
        {
            std::lock_guard<std::recursive_mutex> lock(s_lock);
            s_instance.store(nullptr, std::memory_order_release);
            old = std::move(s_owned);
        }
    }

    static inline std::atomic<T*> s_instance{nullptr};
    static inline std::unique_ptr<T> s_owned;
    static inline std::recursive_mutex s_lock;
};

}  // namespace BK
