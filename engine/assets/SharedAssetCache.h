#pragma once
// Assets loaded once and shared while anyone holds them: the cache keeps weak references, so an
// asset nothing holds any more is freed and a later request loads it again. Thread-safe. Every
// cache can be told to forget a path (its file changed: the next request reads it anew).
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The caches of every asset type, for what concerns them all.
class AssetCaches {
public:
    // Every cache drops its entry for `assetPath`; holders keep what they hold.
    static void Forget(const std::string& assetPath) {
        // Called outside the list's lock: a cache may be made (and added) while another loads.
        std::vector<std::pair<int, std::function<void(const std::string&)>>> caches;
        {
            std::lock_guard<std::mutex> hold(Lock());
            caches = List();
        }
        for (auto& [id, forget] : caches)
            forget(assetPath);
    }

protected:
    static int Add(std::function<void(const std::string&)> forget) {
        std::lock_guard<std::mutex> hold(Lock());
        static int next = 0;
        List().emplace_back(++next, std::move(forget));
        return next;
    }
    static void Remove(int id) {
        std::lock_guard<std::mutex> hold(Lock());
        auto& list = List();
        list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.first == id; }),
                   list.end());
    }

private:
    static std::mutex& Lock() {
        static std::mutex* lock = new std::mutex;  // outlives the caches at exit
        return *lock;
    }
    static std::vector<std::pair<int, std::function<void(const std::string&)>>>& List() {
        static auto* list = new std::vector<std::pair<int, std::function<void(const std::string&)>>>;
        return *list;
    }
};

template <class T>
class SharedAssetCache : AssetCaches {
public:
    SharedAssetCache() : m_id(Add([this](const std::string& key) { Forget(key); })) {}
    ~SharedAssetCache() { Remove(m_id); }
    SharedAssetCache(const SharedAssetCache&) = delete;
    SharedAssetCache& operator=(const SharedAssetCache&) = delete;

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

    // The asset for `key` while someone holds it, else nullptr (nothing is loaded).
    std::shared_ptr<T> Live(const std::string& key) {
        std::lock_guard<std::mutex> hold(m_lock);
        auto it = m_items.find(key);
        return it == m_items.end() ? nullptr : it->second.lock();
    }

    void Forget(const std::string& key) {
        std::lock_guard<std::mutex> hold(m_lock);
        m_items.erase(key);
    }

private:
    std::shared_ptr<T> Find(const std::string& key) {
        std::lock_guard<std::mutex> hold(m_lock);
        auto it = m_items.find(key);
        return it == m_items.end() ? nullptr : it->second.lock();
    }

    std::mutex m_lock;
    std::map<std::string, std::weak_ptr<T>> m_items;
    int m_id;
};

}  // namespace engine
