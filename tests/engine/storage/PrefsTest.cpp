/*
 * Checks how preferences move between memory and their file, including text that cannot be parsed
 * and numbers that do not fit the requested type. Each test builds a headless world and then
 * drives Prefs through static calls. To exercise reading, a test writes raw text to the
 * preferences path with SafeFile and calls Reload, after which the getters answer from that text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SafeFile.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

TEST(Prefs, ValuesSurviveASaveAndReload) {
    engine::testing::HeadlessWorld w;
    engine::Prefs::SetFloat("DebugProp_m_fSpeed", 2.5f);
    engine::Prefs::SetInt("Count", 7);
    engine::Prefs::SetInt("Gone", 1);
    engine::Prefs::DeleteKey("Gone");
    EXPECT_TRUE(engine::Prefs::Save());
    // Reload goes back to the file, so the reads below test what Save wrote.
    engine::Prefs::Reload();
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("DebugProp_m_fSpeed"), 2.5f);
    EXPECT_EQ(engine::Prefs::GetInt("Count"), 7);
    EXPECT_FALSE(engine::Prefs::HasKey("Gone"));
    EXPECT_EQ(engine::Prefs::GetInt("Missing", -1), -1);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Count"), 7.0f) << "an int reads as a float";
}

TEST(Prefs, UnsavedChangesAreNotOnDiskAndQuitSavesThem) {
    engine::testing::HeadlessWorld w;
    engine::Prefs::SetInt("A", 1);
    // Setting a value changes memory only; this also relies on the world starting without a
    // preferences file.
    EXPECT_FALSE(engine::SafeFile::Exists(engine::Prefs::FilePath()));
    w.Quit();
    EXPECT_TRUE(engine::SafeFile::Exists(engine::Prefs::FilePath()));
}

TEST(Prefs, AnUnreadableFileIsKeptAsideAndReadingStartsEmpty) {
    engine::testing::HeadlessWorld w({.quietConsole = true});
    ASSERT_TRUE(engine::SafeFile::Write(engine::Prefs::FilePath(), "{not json"));
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt("A", 5), 5);
    EXPECT_TRUE(std::filesystem::exists(engine::Prefs::FilePath() + ".corrupt"));

    // A second unreadable file does not replace the first one kept aside.
    ASSERT_TRUE(engine::SafeFile::Write(engine::Prefs::FilePath(), "{also not json"));
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt("A", 5), 5);
    // Compared by content, because existence alone would not show which of the two files holds
    // this name.
    EXPECT_EQ(engine::SafeFile::Read(engine::Prefs::FilePath() + ".corrupt"),
              std::optional<std::string>("{not json"));
    EXPECT_TRUE(std::filesystem::exists(engine::Prefs::FilePath() + ".corrupt.2"));
}

TEST(Prefs, NumbersTheTypeCannotHoldAreRefusedWithTheDefault) {
    engine::testing::HeadlessWorld w({.quietConsole = true});
    std::vector<std::string> errors;
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> collect{
        [&](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Error) errors.push_back(m);
        }};
    engine::Application::logMessageReceived += collect;
    // 1e300 is beyond a float's maximum of about 3.4e38, while 1000000000000 and -3000000000 fall
    // outside a 32-bit integer. 2147483647 is exactly the largest one and must pass.
    ASSERT_TRUE(engine::SafeFile::Write(engine::Prefs::FilePath(),
                                        R"({"huge": 1e300, "big": 1000000000000, "low": -3000000000,
                                            "top": 2147483647, "wide": 3.0e38})"));
    engine::Prefs::Reload();
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("huge", 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("huge", 1.5f), 1.5f);
    EXPECT_EQ(engine::Prefs::GetInt("big", 7), 7);
    EXPECT_EQ(engine::Prefs::GetInt("low", 7), 7);
    EXPECT_EQ(engine::Prefs::GetInt("top", 7), 2147483647);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("wide", 2.0f), 2.0f)
        << "a float, but a speed of it overflows the runner's position to infinity";
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("big"), 1.0e12f) << "in range for a float";
    // The collector holds errors by reference, so it is taken off before the ASSERT below, which
    // may return early.
    engine::Application::logMessageReceived -= collect;
    // The four are huge, big, low and wide. The second read of huge adds no line, nor does big
    // read as a float.
    ASSERT_EQ(errors.size(), 4u) << "one line per refused key, however often it is read";
    EXPECT_NE(errors[0].find("\"huge\" holds 1e+300, out of range for a float; using the default 1.5"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("\"big\" holds 1000000000000, out of range for an integer; using the default 7"),
              std::string::npos)
        << errors[1];
}

}  // namespace
