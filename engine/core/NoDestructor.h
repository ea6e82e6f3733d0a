#pragma once
// Storage for an engine-wide static that is never destroyed, and the engine's teardown order:
// the world's objects are torn down only by World::Reset (tests, a level reset), never by static
// destruction at process exit. The world and every registry its objects unregister from (cameras,
// renderers, lights ...) live in NoDestructor storage, so at exit no static can die before one that
// still uses it; the objects alive at exit stay until the process ends, as the component pool does.
#include <new>
#include <utility>

namespace engine {

template <class T>
class NoDestructor {
public:
    template <class... Args>
    explicit NoDestructor(Args&&... args) {
        new (m_storage) T(std::forward<Args>(args)...);
    }
    NoDestructor(const NoDestructor&) = delete;
    NoDestructor& operator=(const NoDestructor&) = delete;

    T& get() { return *std::launder(reinterpret_cast<T*>(m_storage)); }
    T* operator->() { return &get(); }
    T& operator*() { return get(); }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
};

}  // namespace engine
