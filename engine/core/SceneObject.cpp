/*
 * Builds scene objects around one mandatory transform, looks them up by name or path, and reports
 * activation and component changes to WorldInternal. An object owns its components, starting with
 * the transform, and m_transform is a plain pointer to that first one. Creation and lookup both go
 * through the World.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WorldInternal.h"

namespace engine {

SceneObject::SceneObject(std::string name, std::unique_ptr<Transform> transform) {
    SetName(std::move(name));
    if (!transform) transform = std::make_unique<Transform>();
    m_transform = transform.get();
    m_transform->m_gameObject = this;
    m_components.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(const std::string& name) {
    return World::Get().CreateObject(name);
}

SceneObject* SceneObject::Find(const std::string& nameOrPath) {
    const size_t slash = nameOrPath.find('/');
    if (slash == std::string::npos) {
        for (SceneObject* o : World::Get().AllObjects())
            if (o->activeInHierarchy() && o->name() == nameOrPath) return o;
        return nullptr;
    }
    // For "a/b/c" the root must be named "a" and "b/c" goes to Transform::Find. A root that lacks
    // the path doesn't end the search, so a later root of the same name can still match.
    const std::string rootName = nameOrPath.substr(0, slash);
    for (SceneObject* o : World::Get().AllObjects()) {
        if (o->transform()->parent() || o->name() != rootName || !o->activeInHierarchy()) continue;
        Transform* t = o->transform()->Find(nameOrPath.substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    Transform::NoteWatchedChange();
    WorldInternal::OnActiveChanged(this);
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set first, so the component can already reach its object when the world is told about it.
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    WorldInternal::OnComponentAttached(raw);
    return raw;
}

}  // namespace engine
