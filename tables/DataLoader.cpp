/*
 * Fetches a table's bytes by type name and decodes them by key, turning failures into null.
 */
#include "tables/DataLoader.h"

#include <exception>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"

std::shared_ptr<TableMessage> DataLoader::LoadKeyed(const char* typeName, int key) {
    const std::optional<std::string> bytes = engine::Resources::LoadBytes(std::string("Data/") + typeName);
    if (!bytes) return nullptr;
    // Catches every std::exception, TableFormatError included, so a malformed table does not throw
    // into the caller.
    try {
        return BrelkoDataSerializer().Decode(key, *bytes);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("can not Deserialize file ") + typeName + " " +
                                engine::ExceptionText(e));
        return nullptr;
    }
}
