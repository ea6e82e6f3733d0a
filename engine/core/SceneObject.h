#pragma once
// A scene object: name, active flag, layer, tag, one Transform and its components.
// Created and owned by the World; lives in one scene, or in none when it survives scene loads.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Behaviour;

class SceneObject : public Object {
public:
    // Creates an object in the active scene (see World::CreateObject for other scenes).
    static SceneObject* Create(const std::string& name);
    // The first active object with this name, or, for "a/b", the path from a root object.
    static SceneObject* Find(const std::string& nameOrPath);

    ~SceneObject() override;

    const std::string& name() const override { return m_name; }
    void SetName(std::string name) override { m_name = std::move(name); }
    Transform* transform() const { return m_transform; }
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }

    Scene* scene() const { return m_scene; }
    bool survivesSceneLoads() const { return m_survivesLoads; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        if constexpr (std::is_base_of_v<Behaviour, T>) raw->SetHooks(Behaviour::HooksOf<T>());
        AttachComponent(std::move(c));
        return raw;
    }
    // Takes a component made elsewhere (scene loading, the component registry).
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform->children())
            if (T* t = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = m_transform; t; t = t->parent())
            if (T* c = t->gameObject()->template GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class World;
    friend class WorldInternal;
    friend class Transform;
    SceneObject(std::string name, std::unique_ptr<Transform> transform);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : m_transform->children())
            child->gameObject()->template CollectInChildren<T>(out, includeInactive);
    }

    std::string m_name;
    std::vector<std::unique_ptr<Component>> m_components;
    Transform* m_transform = nullptr;
    Scene* m_scene = nullptr;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;  // kept in step with the parents' flags
    bool m_survivesLoads = false;
    bool m_destroyQueued = false;
    bool m_building = false;  // being built by a scene load: hooks wait until the build ends
    int m_layer = 0;
    int m_worldIndex = -1;  // slot in the world's object list
    std::string m_tag = "Untagged";
};

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return m_gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
