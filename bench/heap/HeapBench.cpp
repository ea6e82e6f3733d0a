// The game's own peak heap over its five levels, played headless at 540 x 960 with drawing and the
// autoplay bot in this process, as the game binary plays them: bytes held through operator new,
// counted by the replacements in HeapCount.cpp. The driver's pixel buffers (malloc) are not in it;
// its shader compiler's C++ allocations are. A run that fails or loses a level is an error.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CommandRegistry.h"
#include "bench/heap/HeapCount.h"

namespace {

constexpr double kGoalMb = 48;

// Runs a huewave command line here, its console output sent to `log`.
int RunQuietly(std::vector<std::string> args, const std::filesystem::path& log) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    std::fflush(stdout);
    std::fflush(stderr);
    const int out = ::dup(1), err = ::dup(2);
    const int file = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) {
        ::dup2(file, 1);
        ::dup2(file, 2);
        ::close(file);
    }
    const int rc = app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::close(out);
    ::close(err);
    return rc;
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("huewave-bench-heap-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const double startMb = hwbench::Heap().liveBytes / 1048576.0;
    const int rc = RunQuietly(
        {"huewave", "play", "--headless", "--autoplay", "--levels", "5", "--frames", "20000", "--size",
         "540x960", "--data-dir", (dir / "save").string(), "--report", (dir / "r.json").string()},
        dir / "out.log");
    const hwbench::HeapFigures heap = hwbench::Heap();
    size_t won = 0;
    try {
        std::ifstream in(dir / "r.json");
        const nlohmann::json report = nlohmann::json::parse(in);
        for (const auto& l : report.at("levels"))
            won += l.value("result", "") == "Win";
    } catch (const std::exception& e) {
        std::printf("ERROR five levels headless: no report (exit %d, %s); see %s\n", rc, e.what(),
                    (dir / "out.log").c_str());
        return 1;
    }
    const double peakMb = heap.peakBytes / 1048576.0;
    std::printf(
        "FIGURE game heap over five levels: %.1f MB before the run, %.1f MB live at its end, "
        "%zu blocks handed out\n",
        startMb, heap.liveBytes / 1048576.0, heap.allocations);
    std::printf("GOAL five levels headless, game's peak heap = %.1f MB (target <= %.0f MB): %s\n", peakMb,
                kGoalMb, peakMb <= kGoalMb ? "met" : "MISSED");
    if (rc != 0 || won != 5) {
        std::printf("ERROR five levels headless: exit %d, %zu of 5 won; see %s\n", rc, won,
                    (dir / "out.log").c_str());
        return 1;
    }
    fs::remove_all(dir);
    return peakMb <= kGoalMb ? 0 : 1;
}
