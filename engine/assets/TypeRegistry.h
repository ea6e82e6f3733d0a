#pragma once
// Types that data names (components in scene files, clip types in timelines, transform kinds): one
// factory per name, registered once from the type's own .cpp at static initialisation. A second
// registration of a name is refused, so which type a name makes never depends on link order.
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NoDestructor.h"

namespace engine {

template <class Base>
class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    // False (and a line on stderr: the log may not be up yet) when the name is taken.
    static bool Register(const std::string& typeName, Factory factory) {
        if (!Factories().emplace(typeName, std::move(factory)).second) {
            std::fprintf(stderr, "type name '%s' is registered twice; the second is refused\n",
                         typeName.c_str());
            return false;
        }
        return true;
    }
    // A new instance, or null for a name nobody registered.
    static std::unique_ptr<Base> Create(const std::string& typeName) {
        auto it = Factories().find(typeName);
        return it == Factories().end() ? nullptr : it->second();
    }
    static bool Has(const std::string& typeName) { return Factories().count(typeName) > 0; }
    // Every registered name, sorted.
    static std::vector<std::string> TypeNames() {
        std::vector<std::string> out;
        for (const auto& entry : Factories())
            out.push_back(entry.first);
        return out;
    }

private:
    static std::map<std::string, Factory>& Factories() {
        static NoDestructor<std::map<std::string, Factory>> factories;  // filled before main
        return *factories;
    }
};

}  // namespace engine
