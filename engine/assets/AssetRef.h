#pragma once
// Typed references from scene data to assets (material, texture, mesh, timeline, animator, template
// file): an asset path plus the shared asset it names. Each asset type says how it loads through an
// AssetKind<T> specialisation beside the type; loads go through that type's shared cache.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace engine {

// Specialised next to each asset type:
//   template <> struct AssetKind<Material> {
//       static constexpr const char* name = "material";
//       static std::shared_ptr<Material> Load(const std::string& path, std::string& error);
//   };
// Load returns nullptr with `error` set when the asset cannot be had; it may also return an asset
// and set `error` for faults it loaded past.
template <class T>
struct AssetKind;

// An asset field with its type erased, for the field visitors.
struct AssetSlot {
    const char* kind = "";  // "material", for messages and the field accessor
    std::type_index type = typeid(void);
    std::function<std::string()> path;
    // Loads and keeps `path`; false with `error` set when it fails or loaded past faults.
    std::function<bool(const std::string& path, std::string& error)> load;
    std::function<std::shared_ptr<void>()> live;
    // Keeps an asset of `type` already in hand (copying an object), with its path.
    std::function<void(const std::shared_ptr<void>&, const std::string&)> assign;
};

// A slot over a pair of members (asset + path) kept apart by a component; `loaded` runs after each change.
template <class T>
AssetSlot MakeAssetSlot(std::shared_ptr<T>& asset, std::string& path, std::function<void()> loaded = {}) {
    using Plain = std::remove_const_t<T>;
    AssetSlot s;
    s.kind = AssetKind<T>::name;
    s.type = typeid(Plain);
    s.path = [&path] { return path; };
    s.load = [&asset, &path, loaded](const std::string& p, std::string& error) {
        error.clear();
        asset = p.empty() ? nullptr : AssetKind<T>::Load(p, error);
        path = p;
        const bool ok = p.empty() || (asset && error.empty());
        if (loaded) loaded();
        return ok;
    };
    s.live = [&asset]() -> std::shared_ptr<void> {
        return std::const_pointer_cast<Plain>(std::shared_ptr<T>(asset));
    };
    s.assign = [&asset, &path, loaded](const std::shared_ptr<void>& a, const std::string& p) {
        asset = std::static_pointer_cast<T>(std::static_pointer_cast<Plain>(a));
        path = p;
        if (loaded) loaded();
    };
    return s;
}

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::shared_ptr<T> asset, std::string path = {})
        : m_asset(std::move(asset)), m_path(std::move(path)) {}

    // Loads `path` (empty clears). False with `error` set when the asset cannot be had (it is then
    // absent) or loaded past faults (it holds what loaded).
    bool Load(const std::string& path, std::string& error) { return Slot().load(path, error); }
    void Set(std::shared_ptr<T> asset, std::string path = {}) {
        m_asset = std::move(asset);
        m_path = std::move(path);
    }
    void Reset() { Set(nullptr); }
    // The field visitors' view of this reference.
    AssetSlot Slot() { return MakeAssetSlot(m_asset, m_path); }

    const std::string& path() const { return m_path; }  // as authored; empty when set in code
    const std::shared_ptr<T>& get() const { return m_asset; }
    T* operator->() const { return m_asset.get(); }
    T& operator*() const { return *m_asset; }
    explicit operator bool() const { return m_asset != nullptr; }

private:
    std::shared_ptr<T> m_asset;
    std::string m_path;
};

}  // namespace engine
