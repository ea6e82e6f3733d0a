#pragma once
// The error the save store raises when a save file cannot be written, read or decoded.
// GameSaverStorage catches it around each file operation and logs it.
#include <stdexcept>
#include <string>

class SaveStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
