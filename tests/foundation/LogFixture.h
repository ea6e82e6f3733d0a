/*
 * SetUp puts the engine into a known state and attaches a recorder; the test then logs and
 * compares lines, which holds the stream, with LogFile, which holds what reached the disk.
 * TearDown detaches the recorder, resets the world and removes the folder.
 */
#pragma once
// A temporary persistent data folder and a fresh logging facade per test, with the console silenced
// and the engine's log stream recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace testlog {

struct Line {
    std::string message, stack;
    engine::LogType type;
};

class LogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        m_dir = std::filesystem::temp_directory_path() /
                ("huewave-foundation-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers of an earlier run under the same name, so tests can rely on files being
        // absent.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        engine::Application::SetPersistentDataPath(m_dir.string());
        engine::Debug::SetConsoleEnabled(false);
        // Attached last, so nothing logged during the set-up appears in lines.
        engine::Application::logMessageReceived.Add(m_recorder);
    }
    void TearDown() override {
        // The recorder holds this; left attached, it would write into a destroyed fixture on the
        // next message.
        engine::Application::logMessageReceived.Remove(m_recorder);
        engine::World::Get().Reset();
        engine::Debug::SetConsoleEnabled(true);
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing.
        std::filesystem::remove_all(m_dir, ec);
    }

    // The raw bytes of Debug.log.
    std::string LogFile() const {
        // Binary mode avoids newline translation. A missing file reads as empty.
        std::ifstream in(m_dir / "Debug.log", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<Line> lines;
    std::filesystem::path m_dir;

private:
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> m_recorder =
        [this](const std::string& m, const std::string& s, engine::LogType t) {
            lines.push_back({m, s, t});
        };
};

}  // namespace testlog
