/*
 * Declares the recording options on the play command and lets CLI11 reject bad values and
 * combinations during parsing. Values are stored through the caller's references, which therefore
 * have to outlive the parse.
 */
#include "app/RecordingOptions.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "app/commands/ArgChecks.h"

namespace app {

namespace {

// A validator returns an empty string to accept and the message to refuse.
CLI::Validator SeedNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::string expected = "must be a whole number from 0 to 4294967295, not '" + text + "'";
            // The digit test comes first because strtoull would accept a sign or leading spaces,
            // turning -1 into a huge number. Ten characters is the length of 4294967295, so
            // 4294967296 passes here and is refused by the range test below.
            if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
                return expected;
            errno = 0;
            const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
            if (errno == ERANGE || v > UINT32_MAX) return expected;
            return {};
        },
        "seed (0..4294967295)");
}

}  // namespace

void AddRecordingOptions(CLI::App* play, std::string& seed, std::string& record, std::string& replay,
                         bool& window, const std::vector<CLI::Option*>& notWithReplay) {
    CLI::Option* seedOption =
        play->add_option("--seed", seed,
                         "Seed of every random draw (default: drawn at start; the report names it)")
            ->check(SeedNumber());
    play->add_option(
            "--record", record,
            "Write the run (seed, screen, each frame's step, every input event) to FILE, for --replay")
        ->check(FileInExistingFolder());
    CLI::Option* replayOption =
        play->add_option("--replay", replay,
                         "Play a recording again, headless unless --window, frame for frame (in a fresh data "
                         "folder unless --data-dir names an empty one)")
            ->check(CLI::ExistingFile);
    // CLI11 makes an exclusion mutual, so the order of the two options on the command line does
    // not matter.
    replayOption->excludes(seedOption);
    play->add_flag(
            "--window", window,
            "With --replay: show the replay in a window (paced to the clock; its input is the recording's)")
        ->needs(replayOption);
    // Null entries are allowed and skipped.
    for (CLI::Option* o : notWithReplay)
        if (o) replayOption->excludes(o);
}

}  // namespace app
