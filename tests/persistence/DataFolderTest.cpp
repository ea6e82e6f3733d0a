// A data folder that fills up or cannot be written: saving fails with the file named, the copies
// already on disk stay as they were, and the next start loads them.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SafeFile.h"
#include "persistence/GameSaver.h"
#include "persistence/GameSaverStorage.h"
#include "tests/persistence/SaveWorld.h"

namespace {

namespace fs = std::filesystem;

// A small filesystem of the test's own (a tmpfs of `kib` KiB) for the data folder. Mounting needs
// root; elsewhere `error` says why there is none.
class SmallDisk {
public:
    explicit SmallDisk(int kib) {
        char dir[] = "/tmp/huewave-small-disk-XXXXXX";
        if (!::mkdtemp(dir)) return;
        m_path = dir;
        const std::string options = "size=" + std::to_string(kib) + "k,mode=0755";
        if (::mount("tmpfs", dir, "tmpfs", 0, options.c_str()) != 0) {
            m_error = std::string("cannot mount a small filesystem: ") + std::strerror(errno);
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk() {
        if (m_mounted) ::umount2(m_path.c_str(), MNT_DETACH);
        if (!m_path.empty()) ::rmdir(m_path.c_str());
    }
    bool mounted() const { return m_mounted; }
    const std::string& error() const { return m_error; }
    const std::string& path() const { return m_path; }

    // Writes a filler file until the filesystem says it is full.
    void Fill() {
        std::ofstream out(m_path + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), block.size()) && out.flush()) {
        }
    }
    void Free() { fs::remove(m_path + "/filler"); }
    // Makes the whole folder read-only (even for root); false when it cannot.
    bool MakeReadOnly() {
        return m_mounted && ::mount("tmpfs", m_path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string m_path;
    std::string m_error;
    bool m_mounted = false;
};

int LevelScore(const ObjPlayer& p) {
    return p.levels.levels.front().score;
}

// Saves the shared record with `score` on its first level, as the game does at a level's end.
void SaveScore(int score) {
    GameSaver::Instance()->Record()->levels.levels.front().score = score;
    GameSaver::Instance()->Save();
}

// What the next start would load, and from which copy.
int LoadedScore(SaveCopy* from) {
    return LevelScore(GameSaverStorage::Instance()->Load(from));
}

std::string Bytes(const std::string& path) {
    return engine::SafeFile::Read(path).value_or("<absent>");
}

class DataFolder : public ::testing::Test {
protected:
    void UseFolder(const std::string& dir) {
        engine::Application::SetPersistentDataPath(dir);
        GameSaverStorage::Instance()->Init();
        engine::Prefs::Reload();
        m_main = dir + "/" + GameSaverConstant::g_identifier;
        m_backUp = dir + "/" + GameSaverConstant::g_identifierBackUp;
    }
    // A failed save: nothing on disk changed and no temp file is left behind.
    void ExpectUnchanged(const std::string& main, const std::string& backUp, const std::string& dir) {
        EXPECT_EQ(Bytes(m_main), main);
        EXPECT_EQ(Bytes(m_backUp), backUp);
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
                << "temp file left: " << entry.path();
        SaveCopy from = SaveCopy::New;
        EXPECT_EQ(LoadedScore(&from), 1) << "the next start loads the last good save";
        EXPECT_EQ(from, SaveCopy::Main);
    }

    SmallDisk disk{256};  // outlives the world, which may still write as it closes
    SaveWorld w;
    std::string m_main, m_backUp;
};

TEST_F(DataFolder, AFullDiskFailsTheSaveAndKeepsTheLastOne) {
    if (!disk.mounted()) GTEST_SKIP() << disk.error() << " (needs root)";
    UseFolder(disk.path());
    SaveScore(1);
    engine::Prefs::SetInt("Sound", 1);
    ASSERT_TRUE(engine::Prefs::Save());
    const std::string main = Bytes(m_main), backUp = Bytes(m_backUp);
    const std::string prefs = Bytes(engine::Prefs::FilePath());
    ASSERT_NE(main, "<absent>");
    ASSERT_NE(backUp, "<absent>");

    disk.Fill();
    const size_t before = w.lines.size();
    SaveScore(2);
    engine::Prefs::SetInt("Sound", 0);
    EXPECT_FALSE(engine::Prefs::Save()) << "a full disk is reported";
    bool named = false;
    for (const std::string& line : w.Messages(before))
        named |= line.find(GameSaverConstant::g_identifier) != std::string::npos &&
                 line.find("No space left") != std::string::npos;
    EXPECT_TRUE(named) << "the error names the save file and the reason";
    ExpectUnchanged(main, backUp, disk.path());
    EXPECT_EQ(Bytes(engine::Prefs::FilePath()), prefs);

    // Once there is room again, the next save goes through.
    disk.Free();
    SaveScore(3);
    SaveCopy from = SaveCopy::New;
    EXPECT_EQ(LoadedScore(&from), 3);
}

TEST_F(DataFolder, AReadOnlyFolderFailsTheSaveAndKeepsTheLastOne) {
    std::string dir = disk.path();
    const bool asRoot = disk.mounted();
    if (!asRoot) dir = w.world.dataPath();  // without root a folder's mode is enough
    UseFolder(dir);
    SaveScore(1);
    const std::string main = Bytes(m_main), backUp = Bytes(m_backUp);
    ASSERT_NE(main, "<absent>");
    if (asRoot)
        ASSERT_TRUE(disk.MakeReadOnly());
    else
        ::chmod(dir.c_str(), 0555);

    const size_t before = w.lines.size();
    SaveScore(2);
    bool named = false;
    for (const std::string& line : w.Messages(before))
        named |= line.find(GameSaverConstant::g_identifier) != std::string::npos;
    EXPECT_TRUE(named) << "the error names the save file";
    ExpectUnchanged(main, backUp, dir);
    if (!asRoot) ::chmod(dir.c_str(), 0755);
}

}  // namespace
