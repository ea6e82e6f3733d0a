#pragma once
// A part of a scene object. Components are owned by their scene object; game code keeps Refs.
// `Reflect` lists the authored fields (in declaration order) and the methods data may call.
#include <cstddef>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class FieldVisitor;

class Component : public Object {
public:
    ~Component() override = default;

    SceneObject* gameObject() const { return m_gameObject; }
    const std::string& name() const override;
    void SetName(std::string name) override;

    // Components come from a pool of same-size blocks: the per-frame loops then walk memory that
    // lies close together.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Lists authored fields and data-callable methods; used by scene files, validation and tunables.
    virtual void Reflect(FieldVisitor&) {}
    // The registered type name ("Huewave.MainScript"), or the C++ name when unregistered.
    virtual std::string TypeName() const;
    // Records the data name of a C++ component type (the component registry does this).
    static void SetTypeName(const std::type_info& type, const std::string& name);

protected:
    friend class SceneObject;
    friend class World;
    friend class WorldInternal;
    SceneObject* m_gameObject = nullptr;
};

}  // namespace engine
