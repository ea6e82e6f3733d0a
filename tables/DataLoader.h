#pragma once
// Loads a configuration table by its type from the resource "Data/<TYPE>" (one root message of the
// table codec). Called once per table by the holders DICT_ITEMS and DICT_LEVEL.
#include <memory>

#include "tables/BrelkoDataSerializer.h"

class DataLoader {
public:
    // The decoded table, or null when the resource is missing (silently) or cannot be decoded (one
    // console error line naming the table and the reason).
    template <class T>
    static std::shared_ptr<T> Load() {
        return std::static_pointer_cast<T>(LoadKeyed(T::kTypeName, BrelkoDataSerializer::GetKey<T>()));
    }

private:
    static std::shared_ptr<TableMessage> LoadKeyed(const char* typeName, int key);
};
