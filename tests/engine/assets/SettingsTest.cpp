/*
 * Feeds the settings store a broken JSON file and checks how the failed load is reported. Heard
 * collects the lines sent to Application::logMessageReceived while one key is read. The test wants
 * no value back and an error line naming the path and a byte position, with none of the file's
 * text in it.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Settings.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace {

struct Heard {
    std::string all;
    void OnLine(const std::string& message, const std::string&, engine::LogType) { all += message + "\n"; }
};

TEST(Settings, AFileThatIsNotJsonIsReportedWithoutQuotingItsText) {
    // The process id in the name keeps test processes running side by side from sharing one file.
    const auto path =
        std::filesystem::temp_directory_path() / ("huewave-settings-" + std::to_string(::getpid()) + ".json");
    // An unterminated string: the parser would quote everything it read of it.
    std::ofstream(path) << "{\"SaveStorePassword\": \"hunter2-secret";
    engine::Settings::SetFile(path.string());

    Heard heard;
    auto handler = engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>::Bind(
        &heard, &Heard::OnLine);
    engine::Debug::SetConsoleEnabled(false);
    engine::Application::logMessageReceived.Add(handler);
    // The listener joins after SetFile, so the expected line has to be raised by this read.
    const auto value = engine::Settings::Get("SaveStorePassword");
    engine::Application::logMessageReceived.Remove(handler);
    engine::Debug::SetConsoleEnabled(true);
    engine::Settings::SetFile("");
    std::filesystem::remove(path);

    EXPECT_FALSE(value.has_value());
    EXPECT_NE(heard.all.find(path.string() + ": cannot read settings: not valid JSON at byte"),
              std::string::npos)
        << heard.all;
    EXPECT_EQ(heard.all.find("hunter2"), std::string::npos) << heard.all;
}

}  // namespace
