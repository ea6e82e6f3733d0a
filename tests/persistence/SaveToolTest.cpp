/*
 * Runs the save tool's Show, Pass and Reset commands in a SaveWorld made for each test and checks
 * the return code, the text of both streams and the files left behind. The record comes out as
 * JSON on the first stream, and remarks on its source or on the save go to the second. GameSaver
 * keeps its record between commands, so a test that wants a second run of the tool resets the
 * statics in between.
 */
#include "persistence/SaveTool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/StaticResets.h"
#include "persistence/GameSaver.h"
#include "persistence/SaveRecordJson.h"
#include "persistence/SaveStore.h"
#include "tests/persistence/SaveWorld.h"

TEST(SaveTool, ShowPrintsTheRecordTheGameWouldLoadAndWhereItCameFrom) {
    SaveWorld w;
    std::ostringstream out, err;
    ASSERT_EQ(SaveTool::Show(out, err), 0);
    EXPECT_NE(err.str().find("a new record"), std::string::npos) << err.str();
    const ObjPlayer shown = nlohmann::ordered_json::parse(out.str()).get<ObjPlayer>();
    // The command leaves its record loaded in GameSaver, so the printed JSON can be compared with
    // it directly.
    EXPECT_EQ(shown, *GameSaver::Instance()->Record());
    EXPECT_EQ(shown.levels.currentLevelID, 3010101);
}

TEST(SaveTool, PassAdvancesAndSavesAndALaterShowReadsTheMainCopy) {
    SaveWorld w;
    std::ostringstream out, err;
    ASSERT_EQ(SaveTool::Pass(out, err), 0);
    // Asks the store under the main identifier, not GameSaver, whose record in memory would show
    // the advance even if nothing had been saved.
    EXPECT_EQ(SaveStore::Load<ObjPlayer>(GameSaverConstant::g_identifier)->levels.currentLevelID, 3010102);

    BK::StaticResets::RunAll();  // the next run of the tool starts with nothing loaded
    std::ostringstream out2, err2;
    ASSERT_EQ(SaveTool::Show(out2, err2), 0);
    EXPECT_NE(err2.str().find("main copy"), std::string::npos) << err2.str();
    const ObjPlayer shown = nlohmann::ordered_json::parse(out2.str()).get<ObjPlayer>();
    EXPECT_EQ(shown.levels.currentLevelID, 3010102);
    // One pass changes two level entries: the finished level becomes Passed and the one after it
    // Unlock.
    EXPECT_EQ(shown.levels.GetLevel(3010101)->levelState, LevelState::Passed);
    EXPECT_EQ(shown.levels.GetLevel(3010102)->levelState, LevelState::Unlock);
}

TEST(SaveTool, PassOnTheLastLevelSavesNothing) {
    // With this single row 3010101 has no level after it. Pass still returns 0, but says that
    // nothing was saved and creates no main file.
    SaveWorld w({{3010101, 3010101, 0}});
    std::ostringstream out, err;
    ASSERT_EQ(SaveTool::Pass(out, err), 0);
    EXPECT_NE(err.str().find("nothing was saved"), std::string::npos) << err.str();
    EXPECT_FALSE(engine::SafeFile::Exists(w.MainPath()));
}

TEST(SaveTool, PassFailsWithTheReasonWhenTheSaveFails) {
    SaveWorld w;
    // Returning false makes the operation fail, so opening a file fails while other operations go
    // through.
    engine::SafeFile::SetFaultHook(
        [](engine::FileOp op, const std::string&) { return op != engine::FileOp::Open; });
    std::ostringstream out, err;
    EXPECT_EQ(SaveTool::Pass(out, err), 1);
    EXPECT_EQ(err.str().find("saved\n"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("passed 3010101, but the save failed: the main copy was not written (save"),
              std::string::npos)
        << err.str();
    // The save opens a temporary file beside the main path first, so a failure there leaves no
    // main copy at all, as the last check confirms.
    EXPECT_NE(err.str().find("open failed for " + w.MainPath() + ".tmp-"), std::string::npos) << err.str();
    EXPECT_FALSE(engine::SafeFile::Exists(w.MainPath()));
}

TEST(SaveTool, ResetDeletesBothCopies) {
    SaveWorld w;
    std::ostringstream out, err;
    ASSERT_EQ(SaveTool::Pass(out, err), 0);
    // Without a main copy on disk beforehand, the check after Reset would pass even if Reset did
    // nothing.
    ASSERT_TRUE(engine::SafeFile::Exists(w.MainPath()));
    ASSERT_EQ(SaveTool::Reset(out, err), 0);
    EXPECT_FALSE(engine::SafeFile::Exists(w.MainPath()));
    EXPECT_FALSE(engine::SafeFile::Exists(w.BackUpPath()));
}

TEST(SaveTool, ShowNamesTheCopyItActuallyRead) {
    SaveWorld w;
    ObjPlayer progress;
    // Differs from 3010101, the current level of a new record, so the last check can tell the
    // backup from a fresh start.
    progress.levels.currentLevelID = 3010102;
    SaveStore::Configure({.reportErrors = false, .encrypt = true, .baseFolder = ""});
    SaveStore::Save(GameSaverConstant::g_identifierBackUp, progress);
    // The main copy exists but cannot be read as a record, so Show has to name the copy it fell
    // back to and not the first one it found.
    ASSERT_TRUE(engine::SafeFile::Write(w.MainPath(), "damaged"));
    std::ostringstream out, err;
    ASSERT_EQ(SaveTool::Show(out, err), 0);
    EXPECT_NE(err.str().find("loaded from backup copy (" + w.MainPath() + "_BackUp)"), std::string::npos)
        << err.str();
    EXPECT_EQ(nlohmann::ordered_json::parse(out.str()).get<ObjPlayer>().levels.currentLevelID, 3010102);
}
