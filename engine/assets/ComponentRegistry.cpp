/*
 * Maps type names to factories, in one table for components and another for transforms, and builds
 * an object on request by calling the factory found under the name.
 */
#include "engine/assets/ComponentRegistry.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory>& Factories() {
    // Built on first call, because registrars run during static initialisation, when a plain
    // global in this file might not exist yet.
    static std::map<std::string, ComponentRegistry::Factory> m;
    return m;
}
std::map<std::string, ComponentRegistry::TransformFactory>& TransformFactories() {
    static std::map<std::string, ComponentRegistry::TransformFactory> m;
    return m;
}
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    // A second registration under the same name replaces the first.
    Factories()[typeName] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    // Uses find, not [], which would insert an empty factory that Has then reports as present.
    auto it = Factories().find(typeName);
    return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& typeName) {
    return Factories().count(typeName) > 0;
}

std::vector<std::string> ComponentRegistry::TypeNames() {
    std::vector<std::string> out;
    for (const auto& [name, f] : Factories())
        out.push_back(name);
    return out;
}

void ComponentRegistry::RegisterTransform(const std::string& member, TransformFactory factory) {
    TransformFactories()[member] = std::move(factory);
}

std::unique_ptr<Transform> ComponentRegistry::CreateTransform(const std::string& member) {
    auto it = TransformFactories().find(member);
    return it == TransformFactories().end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::TransformMembers() {
    std::vector<std::string> out;
    for (const auto& [name, f] : TransformFactories())
        out.push_back(name);
    return out;
}

}  // namespace engine
