/*
 * Maps clip type names to factories, so that a timeline file can ask for a clip asset by name.
 */
#include "engine/timeline/ClipRegistry.h"

#include <map>

namespace engine {

namespace {
// Built on first use, so registrars that run during static initialization find the map ready
// whatever the order of the .cpp files.
std::map<std::string, ClipRegistry::Factory>& Factories() {
    static std::map<std::string, ClipRegistry::Factory> m;
    return m;
}
}  // namespace

void ClipRegistry::Register(const std::string& typeName, Factory factory) {
    Factories()[typeName] = std::move(factory);
}

std::unique_ptr<ClipAsset> ClipRegistry::Create(const std::string& typeName) {
    auto it = Factories().find(typeName);
    return it == Factories().end() ? nullptr : it->second();
}

bool ClipRegistry::Has(const std::string& typeName) {
    return Factories().count(typeName) > 0;
}

std::vector<std::string> ClipRegistry::TypeNames() {
    std::vector<std::string> out;
    for (const auto& [name, f] : Factories())
        out.push_back(name);
    return out;
}

}  // namespace engine
