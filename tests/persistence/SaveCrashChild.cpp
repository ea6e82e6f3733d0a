// Helper process of the crash test: loads the progress like the game, then saves it over and over,
// raising the first level's score by one before each save and writing that score to stdout once
// the save (main and backup) has completed. The test kills it at random moments.
#include <unistd.h>
#include <cstdio>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "persistence/GameSaverStorage.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    engine::Debug::SetConsoleEnabled(false);
    engine::Application::SetPersistentDataPath(argv[1]);
    GameSaverStorage& storage = *GameSaverStorage::Instance();
    storage.Init();
    ObjPlayer record = storage.Load();
    if (record.levels.levels.empty()) {
        // A record of some size, so that a kill can land anywhere inside a write.
        for (int i = 0; i < 300; ++i)
            record.levels.levels.emplace_back(3010101 + i);
        for (int i = 0; i < 50; ++i)
            record.bag.items.emplace_back(2010101 + i, i);
    }
    ObjLevelRecord& counter = record.levels.levels.front();
    for (;;) {
        ++counter.score;
        if (!storage.Save(&record)) return 1;
        const std::string line = std::to_string(counter.score) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
}
