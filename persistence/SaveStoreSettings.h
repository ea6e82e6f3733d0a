#pragma once
// How the save store works for the whole app: set once by GameSaverStorage::Init through
// SaveStore::Configure. The password is not here: the store always uses its build setting.
#include <string>

struct SaveStoreSettings {
    bool reportErrors = false;  // also write each failure to the console before raising it
    bool encrypt = false;       // pass the JSON through the password-based encoder
    std::string baseFolder;     // folder of the files; empty: the app's persistent data folder
};
