/*
 * Checks the save store against real files in a temporary directory. Most tests save a sample
 * through the store, then inspect or replace the raw bytes behind its back and load again. Absent
 * data loads as none, while damaged, oversized or badly named data raises SaveStoreError. A log
 * capture keeps expected failures off the console and lets tests look at what was reported.
 */
#include "persistence/SaveStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Settings.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "persistence/SaveCipher.h"
#include "tests/persistence/TempDataDir.h"

namespace {

using nlohmann::ordered_json;

// Its readable words, Player and currentLevelID, are what the encryption test searches for in the
// raw file.
ordered_json Sample() {
    return ordered_json{{"name", "Player"}, {"levels", {{"currentLevelID", 3010102}}}};
}

// Goes around the store to plant arbitrary bytes. The stream is a temporary, so it is flushed and
// closed when the statement ends, before a following load opens the file.
void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be read gives the same empty string as an empty file, so check existence
// separately where that matters.
std::string ReadRaw(const std::string& path) {
    return engine::SafeFile::Read(path).value_or("");
}

// Collects every console line written while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    // Kept as a member because the destructor has to unsubscribe the same delegate that the
    // constructor added.
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> handler{
        [this](const std::string& m, const std::string&, engine::LogType) { lines.push_back(m); }};
    LogCapture() {
        engine::Debug::SetConsoleEnabled(false);
        engine::Application::logMessageReceived += handler;
    }
    // The handler holds this object's address, so it must be removed before lines is destroyed; a
    // later message would otherwise write to a dead object. Console output is then switched on,
    // whatever its state was before.
    ~LogCapture() {
        engine::Application::logMessageReceived -= handler;
        engine::Debug::SetConsoleEnabled(true);
    }
};

}  // namespace

TEST(SaveStore, SavedJsonLoadsBackAndIsEncryptedOnDisk) {
    TempDataDir dir;
    SaveStore::SaveJson("SaveData_1", Sample());
    EXPECT_EQ(SaveStore::LoadJson("SaveData_1"), Sample());
    EXPECT_EQ(SaveStore::PathOf("SaveData_1"), dir.File("SaveData_1"));

    const std::string first = ReadRaw(dir.File("SaveData_1"));
    EXPECT_EQ(first.find("currentLevelID"), std::string::npos);
    EXPECT_EQ(first.find("Player"), std::string::npos);
    SaveStore::SaveJson("SaveData_1", Sample());
    EXPECT_NE(ReadRaw(dir.File("SaveData_1")), first) << "each write uses a fresh nonce";
    // A completed save must leave no temporary file beside the real one.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST(SaveStore, NothingStoredLoadsAsNone) {
    TempDataDir dir;
    // A missing file is a normal state, such as a first start, so it gives nullopt instead of an
    // exception.
    EXPECT_EQ(SaveStore::LoadJson("SaveData_1"), std::nullopt);
    EXPECT_FALSE(SaveStore::Exists("SaveData_1"));
    EXPECT_FALSE(SaveStore::Delete("SaveData_1"));
}

TEST(SaveStore, DeleteRemovesOnlyThatIdentifier) {
    TempDataDir dir;
    SaveStore::SaveJson("a", Sample());
    SaveStore::SaveJson("b", Sample());
    EXPECT_TRUE(SaveStore::Delete("a"));
    EXPECT_FALSE(SaveStore::Exists("a"));
    EXPECT_TRUE(SaveStore::Exists("b"));
}

TEST(SaveStore, EveryChangedByteMakesTheFileFailToLoad) {
    TempDataDir dir;
    SaveStore::SaveJson("SaveData_1", Sample());
    const std::string good = ReadRaw(dir.File("SaveData_1"));
    LogCapture quiet;
    for (size_t i = 0; i < good.size(); ++i) {
        std::string bad = good;
        // XOR with 1 flips the lowest bit, so the byte is sure to differ. Each round starts from
        // the good file, leaving exactly one wrong byte, whether it falls in the header or in the
        // data.
        bad[i] = static_cast<char>(bad[i] ^ 0x01);
        WriteRaw(dir.File("SaveData_1"), bad);
        EXPECT_THROW(SaveStore::LoadJson("SaveData_1"), SaveStoreError) << "byte " << i;
    }
}

TEST(SaveStore, DamagedFilesFailWithAClearReason) {
    TempDataDir dir;
    SaveStore::SaveJson("SaveData_1", Sample());
    const std::string good = ReadRaw(dir.File("SaveData_1"));
    std::string otherVersion = good;
    // The byte at index 4 carries the format version, which is why the expected reason below says
    // version 9.
    otherVersion[4] = 9;
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "too short"},
        {"header only", good.substr(0, SaveCipher::kHeaderSize), "too short"},
        {"cut short", good.substr(0, good.size() - 1), "integrity"},
        {"one byte more", good + "x", "integrity"},
        {"plain JSON", Sample().dump() + std::string(40, ' '), "not an encoded save file"},
        {"later version", otherVersion, "version 9"},
    };
    // Created after the sample was saved, so it counts only what the loads below report.
    LogCapture log;
    for (const auto& c : cases) {
        WriteRaw(dir.File("SaveData_1"), c.bytes);
        try {
            SaveStore::LoadJson("SaveData_1");
            ADD_FAILURE() << c.name << " loaded";
        } catch (const SaveStoreError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.name << ": " << e.what();
            // The message must name the identifier too, so a reader of the log can tell which copy
            // is damaged.
            EXPECT_NE(std::string(e.what()).find("SaveData_1"), std::string::npos) << c.name;
        }
    }
    // The store reports its own failures on the console as well.
    EXPECT_EQ(log.lines.size(), std::size(cases));
}

TEST(SaveStore, AnotherPasswordCannotDecode) {
    // The passwords differ in their last character alone, and that must be enough to make decoding
    // fail with an error instead of returning wrong text.
    SaveCipher mine("Vat!Dye;Rq");
    SaveCipher other("Vat!Dye;Rr");
    const std::string file = mine.Encode("{\"a\":1}");
    EXPECT_EQ(mine.Decode(file), "{\"a\":1}");
    EXPECT_THROW(other.Decode(file), SaveStoreError);
    EXPECT_THROW(SaveCipher(""), SaveStoreError);
}

TEST(SaveStore, IdentifiersThatAreNotPlainFileNamesAreRefused) {
    TempDataDir dir;
    LogCapture quiet;
    for (const char* id : {"", ".", "..", "../escape", "a/b", "/etc/passwd", "a\\b"}) {
        EXPECT_THROW(SaveStore::SaveJson(id, Sample()), SaveStoreError) << id;
        EXPECT_THROW(SaveStore::LoadJson(id), SaveStoreError) << id;
        // Exists answers false for a refused name, while saving and loading throw.
        EXPECT_FALSE(SaveStore::Exists(id)) << id;
    }
    // If ../escape were joined to the data folder unchecked, the file would appear in the parent
    // folder, so that is where to look.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()).parent_path() / "escape"));
}

TEST(SaveStore, OversizedFileIsRefusedUnread) {
    TempDataDir dir;
    {
        // Seeking to the limit and writing one byte makes the file kMaxFileSize + 1 bytes long,
        // one over the limit, without writing all the bytes before it. The enclosing block closes
        // the stream so that the full size is on disk before the load.
        std::ofstream out(dir.File("SaveData_1"), std::ios::binary);
        out.seekp(static_cast<std::streamoff>(SaveStore::kMaxFileSize));
        out.put('x');
    }
    LogCapture quiet;
    EXPECT_THROW(SaveStore::LoadJson("SaveData_1"), SaveStoreError);
}

TEST(SaveStore, WithoutEncryptionTheFileIsPlainJson) {
    TempDataDir dir;
    SaveStore::Configure({.reportErrors = true, .encrypt = false, .baseFolder = ""});
    SaveStore::SaveJson("plain", Sample());
    // Parses the raw file without the store, which shows that nothing is wrapped around the JSON;
    // the load after it shows that the store can read this form too.
    EXPECT_EQ(ordered_json::parse(ReadRaw(dir.File("plain"))), Sample());
    EXPECT_EQ(SaveStore::LoadJson("plain"), Sample());
}

TEST(SaveStore, PasswordNeverReachesTheLogOrTheFile) {
    TempDataDir dir;
    // value() throws when no password is set, so the test cannot go on with nothing to search for.
    const std::string password = engine::Settings::Get(SaveStore::kPasswordSetting).value();
    LogCapture log;
    SaveStore::SaveJson("SaveData_1", Sample());
    WriteRaw(dir.File("SaveData_1"), "garbage");
    EXPECT_THROW(SaveStore::LoadJson("SaveData_1"), SaveStoreError);
    // A hook that returns false makes the file operation fail, which brings the save's error path
    // into the log besides the load's.
    engine::SafeFile::SetFaultHook([](engine::FileOp, const std::string&) { return false; });
    EXPECT_THROW(SaveStore::SaveJson("SaveData_1", Sample()), SaveStoreError);
    // Without any captured line the loop below would pass without checking anything.
    ASSERT_FALSE(log.lines.empty());
    for (const auto& line : log.lines)
        EXPECT_EQ(line.find(password), std::string::npos) << line;
    EXPECT_EQ(ReadRaw(dir.File("SaveData_1")).find(password), std::string::npos);
}
