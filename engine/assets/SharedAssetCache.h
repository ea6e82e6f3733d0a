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
    template <class Load>
    std::shared_ptr<T> GetOrLoad(const std::string& key, Load&& load) {
        std::lock_guard<std::mutex> hold(m_lock);
        if (auto it = m_items.find(key); it != m_items.end())
            if (std::shared_ptr<T> live = it->second.lock()) return live;
        std::shared_ptr<T> made = load();
        if (made) m_items[key] = made;
        return made;
    }

private:
    std::mutex m_lock;
    std::map<std::string, std::weak_ptr<T>> m_items;
};

}  // namespace engine
