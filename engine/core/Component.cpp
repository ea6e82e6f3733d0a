#include "engine/core/Component.h"

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "engine/core/SceneObject.h"

namespace engine {

Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }

const std::string& Component::tag() const { return m_gameObject->tag(); }

bool Component::CompareTag(const std::string& tag) const { return m_gameObject->CompareTag(tag); }

std::string Component::TypeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && d) ? d.get() : mangled;
    for (size_t p; (p = name.find("::")) != std::string::npos;) name.replace(p, 2, ".");
    return name;
}

}  // namespace engine
