#pragma once
// A fresh persistent data folder for one test, removed afterwards; the store is configured as the
// game configures it.
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Application.h"
#include "engine/storage/SafeFile.h"
#include "persistence/SaveStore.h"

class TempDataDir {
public:
    TempDataDir() {
        std::random_device rd;
        m_path =
            (std::filesystem::temp_directory_path() / ("huewave-persist-" + std::to_string(rd()))).string();
        std::filesystem::create_directories(m_path);
        engine::Application::SetPersistentDataPath(m_path);
        SaveStore::Configure({.reportErrors = true, .encrypt = true, .baseFolder = ""});
    }
    ~TempDataDir() {
        engine::SafeFile::SetFaultHook(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};
