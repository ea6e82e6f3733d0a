// Filling a new player record from large level and item tables: four times the rows should cost
// about four times as much. The record's Init looked each row up by walking the whole list, which
// made it quadratic (40k rows took 19 s).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/RatioMain.h"
#include "persistence/ObjPlayer.h"
#include "tables/DICT_ITEMS.h"
#include "tables/DICT_LEVEL.h"

namespace {

void InstallTables(int rows) {
    auto level = std::make_shared<LEVEL>();
    auto items = std::make_shared<ITEMS>();
    for (int i = 0; i < rows; ++i) {
        auto l = std::make_shared<LEVEL_DATA>();
        l->ID = 3010101 + i;
        l->NEXT_ID = i + 1 < rows ? l->ID + 1 : 0;
        level->Para.Add(l->ID, l);
        auto it = std::make_shared<ITEMS_DATA>();
        it->ID = 2010101 + i;
        it->INIT_COUNT = i;
        items->Para.Add(it->ID, it);
    }
    DICT_LEVEL::Override(level);
    DICT_ITEMS::Override(items);
}

// A new record, and then the same Init again on the filled record (every row already there).
void InitRecord(benchmark::State& state, int rows) {
    InstallTables(rows);
    for (auto _ : state) {
        ObjPlayer p;
        p.levels.Init();
        p.bag.Init();
        p.levels.Init();
        p.bag.Init();
        benchmark::DoNotOptimize(p);
    }
    DICT_LEVEL::Reset();
    DICT_ITEMS::Reset();
}

void BM_RecordInit40kRows(benchmark::State& state) {
    InitRecord(state, 40000);
}
void BM_RecordInit10kRows(benchmark::State& state) {
    InitRecord(state, 10000);
}

BENCHMARK(BM_RecordInit40kRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordInit10kRows)->Unit(benchmark::kMillisecond);

}  // namespace

// Linear is 4; quadratic would be 16.
HUEWAVE_BENCH_RATIO("BM_RecordInit40kRows", "BM_RecordInit10kRows", 6.0);
HUEWAVE_BENCH_MAIN()
