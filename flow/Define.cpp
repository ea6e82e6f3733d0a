/*
 * Answers whether a list names any registered component type; a null list counts as empty.
 */
#include "flow/Define.h"

#include "engine/assets/ComponentRegistry.h"

bool Define::TypeExists(const std::vector<std::string>* types) {
    if (!types || types->empty()) return false;
    for (const std::string& t : *types)
        if (engine::ComponentRegistry::Has(t)) return true;
    return false;
}
