#include <gtest/gtest.h>

#include <filesystem>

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
}

}  // namespace
