#pragma once
// Component types by name ("Huewave.MainScript") for scene files, templates and tools.
// A component registers once from its own .cpp:  HUEWAVE_COMPONENT(Huewave::MainScript, "Huewave.MainScript")
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class ComponentRegistry : public TypeRegistry<Component> {
public:
    using TransformFactory = TypeRegistry<Transform>::Factory;

    // Transform kinds chosen by a member of the object in scene files ("rect" -> RectTransform).
    static bool RegisterTransform(const std::string& member, TransformFactory factory) {
        return TypeRegistry<Transform>::Register(member, std::move(factory));
    }
    static std::unique_ptr<Transform> CreateTransform(const std::string& member) {
        return TypeRegistry<Transform>::Create(member);
    }
    static std::vector<std::string> TransformMembers() { return TypeRegistry<Transform>::TypeNames(); }
};

template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* typeName) {
        ComponentRegistry::Register(typeName, [] {
            auto c = std::make_unique<T>();
            if constexpr (std::is_base_of_v<Behaviour, T>) c->SetHooks(Behaviour::HooksOf<T>());
            return c;
        });
        Component::SetTypeName(typeid(T), typeName);
    }
};

}  // namespace engine

#define HUEWAVE_CONCAT_INNER(a, b) a##b
#define HUEWAVE_CONCAT(a, b) HUEWAVE_CONCAT_INNER(a, b)
#define HUEWAVE_COMPONENT(Type, Name) \
    static ::engine::ComponentRegistrar<Type> HUEWAVE_CONCAT(s_componentRegistrar_, __LINE__)(Name)
