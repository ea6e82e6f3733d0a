/*
 * Gives components their pooled storage, their type names for data and logs, and shortcuts to the
 * scene object that owns them. Name and transform fall back to an empty string and null without an
 * owner.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/core/SmallObjectPool.h"

namespace engine {

const std::string& Component::name() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return m_gameObject ? m_gameObject->name() : none;
}

void Component::SetName(std::string name) {
    if (m_gameObject) m_gameObject->SetName(std::move(name));
}

void* Component::operator new(std::size_t size) {
    return SmallObjectPool::Allocate(size);
}
// The virtual destructor makes `size` that of the object's real type, even when deleted through a
// base pointer, so it matches the size given to Allocate.
void Component::operator delete(void* p, std::size_t size) {
    SmallObjectPool::Free(p, size);
}

Transform* Component::transform() const {
    return m_gameObject ? m_gameObject->transform() : nullptr;
}

const std::string& Component::tag() const {
    return m_gameObject->tag();
}

bool Component::CompareTag(const std::string& tag) const {
    return m_gameObject->CompareTag(tag);
}

namespace {
// Built on first use, so a registration made during static initialisation finds the map ready.
std::unordered_map<std::type_index, std::string>& TypeNames() {
    static std::unordered_map<std::type_index, std::string> names;
    return names;
}
}  // namespace

void Component::SetTypeName(const std::type_info& type, const std::string& name) {
    TypeNames()[type] = name;
}

std::string Component::TypeName() const {
    if (auto it = TypeNames().find(std::type_index(typeid(*this))); it != TypeNames().end())
        return it->second;
    int status = 0;
    const char* mangled = typeid(*this).name();
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                             std::free);
    std::string name = (status == 0 && d) ? d.get() : mangled;
    // An unregistered engine::Behaviour becomes "engine.Behaviour".
    for (size_t p; (p = name.find("::")) != std::string::npos;)
        name.replace(p, 2, ".");
    return name;
}

}  // namespace engine
