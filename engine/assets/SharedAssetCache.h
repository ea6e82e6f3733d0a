#pragma once
// Assets loaded once and shared while anyone holds them: the cache keeps weak references, so an
// asset nothing holds any more is freed and a later request loads it again. Thread-safe.
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

template <class T>
class SharedAssetCache {
public:
    // The live asset for `key`, else the result of `load()` (kept when it is not null).
    // The lock is not held while loading: a worker reading one asset must not stall the main thread
    // asking for another. Two threads loading the same key at once both load; the first kept wins.
    template <class Load>
    std::shared_ptr<T> GetOrLoad(const std::string& key, Load&& load) {
        if (std::shared_ptr<T> live = Find(key)) return live;
        std::shared_ptr<T> made = load();
        if (!made) return made;
        std::lock_guard<std::mutex> hold(m_lock);
        std::weak_ptr<T>& slot = m_items[key];
        if (std::shared_ptr<T> first = slot.lock()) return first;
        slot = made;
        return made;
    }

private:
    std::shared_ptr<T> Find(const std::string& key) {
        std::lock_guard<std::mutex> hold(m_lock);
        auto it = m_items.find(key);
        return it == m_items.end() ? nullptr : it->second.lock();
    }

    std::mutex m_lock;
    std::map<std::string, std::weak_ptr<T>> m_items;
};

}  // namespace engine
