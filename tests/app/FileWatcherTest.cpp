#include "app/FileWatcher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct Folder {
    fs::path dir = fs::temp_directory_path() / ("huewave-watch-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(dir); }
    ~Folder() { fs::remove_all(dir); }
};

void Append(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::app) << text;
}

}  // namespace

TEST(FileWatcher, AFileStillBeingWrittenIsReportedOnceItHasBeenStill) {
    for (const bool inotify : {true, false}) {
        SCOPED_TRACE(inotify ? "inotify" : "looking");
        Folder f;
        const fs::path file = f.dir / "a.mat.json";
        Append(file, "{");
        std::chrono::steady_clock::time_point t{};
        app::FileWatcher w([&] { return t; }, inotify);
        w.Add(file.string());
        t += 1s;
        EXPECT_TRUE(w.Poll().empty()) << "unchanged";
        // Written in three parts, 100 ms apart: nothing while it moves, nor 100 ms after the last.
        Append(file, "\"half");
        t += 200ms;
        EXPECT_TRUE(w.Poll().empty());
        Append(file, " more");
        t += 100ms;
        EXPECT_TRUE(w.Poll().empty());
        Append(file, "\"}");
        t += 100ms;
        EXPECT_TRUE(w.Poll().empty());
        t += 100ms;
        EXPECT_TRUE(w.Poll().empty()) << "still for 100 ms only";
        t += 100ms;
        EXPECT_EQ(w.Poll(), std::vector<std::string>{file.string()});
        t += 1s;
        EXPECT_TRUE(w.Poll().empty()) << "reported once";
        // An editor's save: a new file renamed over the old one.
        Append(f.dir / "a.tmp", "{}");
        fs::rename(f.dir / "a.tmp", file);
        t += 250ms;
        w.Poll();
        t += 250ms;
        EXPECT_EQ(w.Poll(), std::vector<std::string>{file.string()});
        // Gone for a moment is no change; back with other bytes is one.
        fs::remove(file);
        t += 250ms;
        w.Poll();
        t += 250ms;
        EXPECT_TRUE(w.Poll().empty());
        Append(file, "{\"x\": 1}");
        t += 250ms;
        w.Poll();
        t += 250ms;
        EXPECT_EQ(w.Poll(), std::vector<std::string>{file.string()});
    }
}
