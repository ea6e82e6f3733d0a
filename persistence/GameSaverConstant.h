#pragma once
// Identifiers of the save files (file names in the store's base folder) and of old save files that
// a load discards. Read by GameSaverStorage and the save CLI.
#include <string>
#include <vector>

struct GameSaverConstant {
    static inline const std::string g_identifier = "SaveData_1";
    static inline const std::string g_identifierBackUp = g_identifier + "_BackUp";
    static inline const std::vector<std::string> m_oldSaveDataName{};
};
