/*
 * Passes GameSaver's record of failed saves on to the report and stderr.
 */
#include "app/SaveFailures.h"

#include <cstdio>

#include "persistence/GameSaver.h"

namespace app {

void SaveFailures::AddTo(nlohmann::ordered_json& report) {
    const GameSaver& saver = *GameSaver::Instance();
    // Written even with a count of 0, so the key is present either way.
    report["saveErrors"] = {{"count", saver.saveErrorCount()}, {"messages", saver.saveErrors()}};
}

int SaveFailures::Tell() {
    const GameSaver& saver = *GameSaver::Instance();
    const int count = saver.saveErrorCount();
    // front() needs a message to exist, hence the count test first.
    if (count > 0)
        std::fprintf(stderr, "huewave play: %d save%s of the progress failed, the first: %s\n", count,
                     count == 1 ? "" : "s", saver.saveErrors().front().c_str());
    return count;
}

}  // namespace app
