#pragma once
// Base of every engine-owned object (scene objects and components) and the non-owning handle
// `Ref<T>` that game code keeps: a destroyed object reads as absent and never dangles.
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

// Shared between an object and every Ref to it; cleared when the object is torn down.
struct ObjectHandle {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A component's name is its scene object's name.
    virtual const std::string& name() const = 0;
    virtual void SetName(std::string name) = 0;
    int GetInstanceID() const { return m_instanceId; }
    // Objects constructed and not yet freed (scene objects and components): the soak's leak figure.
    static long LiveCount();

    // False once the object is torn down (end of frame after Destroy, or DestroyImmediate).
    bool IsAlive() const { return m_handle->object != nullptr; }
    const std::shared_ptr<ObjectHandle>& LifetimeHandle() const { return m_handle; }

protected:
    // Called by the world when the object is torn down; later Refs read it as absent.
    void MarkDestroyed() { m_handle->object = nullptr; }
    friend class World;
    friend class WorldInternal;

private:
    int m_instanceId;
    std::shared_ptr<ObjectHandle> m_handle;
};

// True when `o` points to a live object: the engine's destroyed-object test.
inline bool IsAlive(const Object* o) {
    return o != nullptr && o->IsAlive();
}

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_ptr(p), m_handle(p ? p->LifetimeHandle() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : m_ptr(o.RawUnchecked()), m_handle(o.HandleUnchecked()) {}

    T* get() const { return (m_handle && m_handle->object) ? m_ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // True when this Ref once pointed at something, alive or not (the "destroyed" state).
    bool WasAssigned() const { return m_handle != nullptr; }
    void Reset() {
        m_ptr = nullptr;
        m_handle.reset();
    }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    T* RawUnchecked() const { return m_ptr; }
    const std::shared_ptr<ObjectHandle>& HandleUnchecked() const { return m_handle; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<ObjectHandle> m_handle;
};

}  // namespace engine
