/*
 * Replaces process-wide state that the save code reads, namely the level and item tables, the
 * logging switches and the log event, for the lifetime of one object. The constructor installs the
 * tables before it subscribes to the log, and the destructor unsubscribes before it clears the
 * fault hook and the tables. Logged lines gather in a vector that the counting and listing helpers
 * read.
 */
#pragma once
// Fixture of the save tests: a fresh headless world (temporary data folder), small level and item
// tables installed in their holders, every logging level on, and the log lines collected.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/storage/SafeFile.h"
#include "engine/testing/HeadlessWorld.h"
#include "foundation/Debugger.h"
#include "persistence/GameSaverConstant.h"
#include "tables/DICT_ITEMS.h"
#include "tables/DICT_LEVEL.h"

// The table files a row under key, while id goes into its ID field, so a test can make the two
// differ. A next of 0 ends the chain.
struct LevelRow {
    std::int32_t key, id, next;
};
struct ItemRow {
    std::int32_t key, id, initCount;
};

// Three chained levels, the last with NEXT_ID 0; the coin and the diamond.
inline const std::vector<LevelRow> kThreeLevels = {
    {3010101, 3010101, 3010102}, {3010102, 3010102, 3010103}, {3010103, 3010103, 0}};
inline const std::vector<ItemRow> kTwoItems = {{2010101, 2010101, 100}, {2010102, 2010102, 5}};

class SaveWorld {
public:
    explicit SaveWorld(const std::vector<LevelRow>& levels = kThreeLevels,
                       const std::vector<ItemRow>& items = kTwoItems)
        : world(engine::testing::HeadlessWorld::Options{.quietConsole = true}) {
        SetTables(levels, items);
        BK::Debugger::SetSwitches(true, true);
        engine::Application::logMessageReceived += m_handler;
    }
    ~SaveWorld() {
        // The handler writes into lines, and both are destroyed before world, which is declared
        // first. Left subscribed, it would touch dead members if the world logged while shutting
        // down.
        engine::Application::logMessageReceived -= m_handler;
        engine::SafeFile::SetFaultHook(nullptr);
        DICT_LEVEL::Reset();
        DICT_ITEMS::Reset();
    }

    // Builds new tables and installs them whole, so a second call during a test replaces the
    // earlier rows instead of adding to them.
    static void SetTables(const std::vector<LevelRow>& levels, const std::vector<ItemRow>& items) {
        auto level = std::make_shared<LEVEL>();
        for (const LevelRow& r : levels) {
            auto row = std::make_shared<LEVEL_DATA>();
            row->ID = r.id;
            row->NEXT_ID = r.next;
            level->Para.Add(r.key, row);
        }
        DICT_LEVEL::Override(level);
        auto item = std::make_shared<ITEMS>();
        for (const ItemRow& r : items) {
            auto row = std::make_shared<ITEMS_DATA>();
            row->ID = r.id;
            row->INIT_COUNT = r.initCount;
            item->Para.Add(r.key, row);
        }
        DICT_ITEMS::Override(item);
    }

    // Lines that contain `text`.
    int Count(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        }));
    }
    // The collected lines without their time prefix, from `from` on.
    std::vector<std::string> Messages(size_t from = 0) const {
        std::vector<std::string> out;
        for (size_t i = from; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            // Looks backwards from position 20, so a "]: " deep in the message is not taken for
            // the end of the prefix. For "[12:34:56.789]: x" the match is at 13 and the text kept
            // starts at 16.
            const size_t cut = l.rfind("]: ", 20);
            out.push_back(l.rfind("[", 0) == 0 && cut != std::string::npos ? l.substr(cut + 3) : l);
        }
        return out;
    }

    std::string MainPath() const { return world.dataPath() + "/" + GameSaverConstant::g_identifier; }
    std::string BackUpPath() const { return world.dataPath() + "/" + GameSaverConstant::g_identifierBackUp; }

    engine::testing::HeadlessWorld world;
    std::vector<std::string> lines;

private:
    // Held as a member so the destructor can remove the delegate the constructor added. It
    // captures this, so a SaveWorld must not be copied or moved.
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> m_handler{
        [this](const std::string& m, const std::string&, engine::LogType) { lines.push_back(m); }};
};
