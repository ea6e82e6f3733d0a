/*
 * Runs SafeFile against real files in a HeadlessWorld's data folder. A write must either replace
 * the whole content or leave the old content readable, with no temp file of its own left beside
 * it. Some tests install a fault hook that sees each file step with its path and can make that
 * step fail. The hook is set through a static call and outlives the test body, so a test that sets
 * it also clears it with nullptr.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/storage/SafeFile.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

namespace fs = std::filesystem;

// Names in the folder of `path` that start with its file name and ".tmp".
std::set<std::string> TempsBeside(const std::string& path) {
    std::set<std::string> out;
    // A prefix match finds both the bare "data.txt.tmp" and names such as "data.txt.tmp-12-0", but
    // not "other.txt.tmp-12-0". The path needs a folder part, because the iterator throws on an
    // empty one.
    const std::string prefix = fs::path(path).filename().string() + ".tmp";
    for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.insert(e.path().filename().string());
    return out;
}

void Put(const std::string& path, const std::string& text) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes it, so
    // the file is complete when Put returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A process id that no running process has: a child that has exited and been reaped.
pid_t DeadPid() {
    const pid_t child = ::fork();
    // _exit skips exit handlers and does not flush the stdio buffers copied from the parent, so
    // test output is not printed twice.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(SafeFile, AFailingStepLeavesThePreviousContent) {
    engine::testing::HeadlessWorld w;
    const std::string path = w.dataPath() + "/data.txt";
    ASSERT_TRUE(engine::SafeFile::Write(path, "old"));
    for (engine::FileOp failing :
         {engine::FileOp::Open, engine::FileOp::Write, engine::FileOp::Fsync, engine::FileOp::Rename}) {
        // A false result makes that step fail. Each round breaks one step and lets the others
        // through, and "old" must survive all four rounds.
        engine::SafeFile::SetFaultHook(
            [failing](engine::FileOp op, const std::string&) { return op != failing; });
        std::string error;
        EXPECT_FALSE(engine::SafeFile::Write(path, "new", &error)) << static_cast<int>(failing);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(engine::SafeFile::Read(path), std::optional<std::string>("old"));
        EXPECT_TRUE(TempsBeside(path).empty()) << "no temp file is left behind";
    }
    // Without this the hook of the last round would still refuse Rename, and the write below would
    // fail.
    engine::SafeFile::SetFaultHook(nullptr);
    EXPECT_TRUE(engine::SafeFile::Write(path, "new"));
    EXPECT_EQ(engine::SafeFile::Read(path), std::optional<std::string>("new"));
}

TEST(SafeFile, ReadRefusesWhatIsNotAWholeFile) {
    engine::testing::HeadlessWorld w;
    Put(w.dataPath() + "/four.txt", "abcd");
    const struct {
        std::string path;
        std::size_t limit;
        const char* error;
    } cases[] = {
        {w.dataPath(), engine::SafeFile::kDefaultMaxRead, "is a folder, not a file"},
        {w.dataPath() + "/absent.txt", engine::SafeFile::kDefaultMaxRead, "No such file"},
        {w.dataPath() + "/four.txt", 3, "is longer than 3 bytes"},
        {"/dev/zero", 1 << 20, "is longer than 1048576 bytes"},  // endless, and no size up front
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(engine::SafeFile::Read(c.path, &error, c.limit), std::nullopt) << c.path;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
    }
    // The limit is the largest size allowed: "abcd" is refused at 3 above and accepted at 4 here.
    EXPECT_EQ(engine::SafeFile::Read(w.dataPath() + "/four.txt", nullptr, 4),
              std::optional<std::string>("abcd"));
}

TEST(SafeFile, WriteNeedsAnExistingFolder) {
    engine::testing::HeadlessWorld w;
    const std::string dir = w.dataPath() + "/missing/deeper";
    std::string error;
    EXPECT_FALSE(engine::SafeFile::Write(dir + "/r.json", "{}", &error));
    EXPECT_NE(error.find("the folder " + dir + " does not exist"), std::string::npos) << error;
    // A refused write must not create even the first missing level of the path.
    EXPECT_FALSE(fs::exists(w.dataPath() + "/missing"));
}

TEST(SafeFile, EachWriteHasItsOwnTempFileAndStaleOnesAreRemoved) {
    engine::testing::HeadlessWorld w;
    const std::string path = w.dataPath() + "/data.txt";
    const std::string dead = std::to_string(DeadPid());
    const std::string mine = std::to_string(::getpid());
    // Four leftovers: one of a dead process and one with the fixed name, which must go, and one of
    // this running process and one of another target file, which must stay.
    for (const std::string& name : {"data.txt.tmp-" + dead + "-0", std::string("data.txt.tmp"),
                                    "data.txt.tmp-" + mine + "-99999", "other.txt.tmp-" + dead + "-0"})
        Put(w.dataPath() + "/" + name, "left over");
    // The fixed temp name of older builds counts as stale once it is old enough.
    fs::last_write_time(w.dataPath() + "/data.txt.tmp",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));

    std::vector<std::string> temps;
    // This hook only records the temp path given to Open and lets every step go on. It holds
    // `temps` by reference, so it has to be cleared before `temps` goes out of scope.
    engine::SafeFile::SetFaultHook([&](engine::FileOp op, const std::string& p) {
        if (op == engine::FileOp::Open) temps.push_back(p);
        return true;
    });
    ASSERT_TRUE(engine::SafeFile::Write(path, "one"));
    ASSERT_TRUE(engine::SafeFile::Write(path, "two"));
    engine::SafeFile::SetFaultHook(nullptr);
    ASSERT_EQ(temps.size(), 2u);
    EXPECT_NE(temps[0], temps[1]) << "two writes never share a temp file";
    // Equality with a one-name set also shows that the two writes left no temp files of their own.
    EXPECT_EQ(TempsBeside(path), (std::set<std::string>{"data.txt.tmp-" + mine + "-99999"}))
        << "a live writer's temp file stays";
    EXPECT_TRUE(fs::exists(w.dataPath() + "/other.txt.tmp-" + dead + "-0")) << "another file's temp stays";
}

TEST(SafeFile, MoveAsideKeepsTheEarliestCopiesAndNeverTheWholeHistory) {
    engine::testing::HeadlessWorld w;
    const std::string path = w.dataPath() + "/save";
    // The fourth move gets the third name again, so "copy 3" replaces "copy 2" while the two
    // earliest copies stay untouched.
    const std::string expected[] = {path + ".corrupt", path + ".corrupt.2", path + ".corrupt.3",
                                    path + ".corrupt.3"};
    for (int i = 0; i < 4; ++i) {
        Put(path, "copy " + std::to_string(i));
        std::string movedTo;
        ASSERT_TRUE(engine::SafeFile::MoveAside(path, &movedTo)) << i;
        EXPECT_EQ(movedTo, expected[i]);
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_EQ(engine::SafeFile::Read(path + ".corrupt"), std::optional<std::string>("copy 0"));
    EXPECT_EQ(engine::SafeFile::Read(path + ".corrupt.2"), std::optional<std::string>("copy 1"));
    EXPECT_EQ(engine::SafeFile::Read(path + ".corrupt.3"), std::optional<std::string>("copy 3"));
    EXPECT_FALSE(fs::exists(path + ".corrupt.4"));
    std::string movedTo, error;
    // The last round of the loop moved the file away, so nothing is at `path` now.
    EXPECT_FALSE(engine::SafeFile::MoveAside(path, &movedTo, &error)) << "nothing to move";
    EXPECT_FALSE(error.empty());
}

}  // namespace
