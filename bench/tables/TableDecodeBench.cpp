// Decoding a level table of 10,000 rows: our codec against the parser protoc generates for the
// equivalent schema, with the heap and with an arena, over the same bytes in the same run. Compare
// the bytes_per_second columns.
#include <benchmark/benchmark.h>
#include "bench/common/RatioMain.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <google/protobuf/arena.h>

#include "level_peer.pb.h"
#include "tables/BrelkoDataSerializer.h"
#include "tables/LEVEL.h"

namespace {

// The row count is shared by the encoder loop and the checks in CheckSameContent, so changing it
// resizes both together.
constexpr int kRows = 10000;

// The table is built and encoded inside a function-local static, so the work happens once, on the
// first call, and later calls return the same string. main reaches it first through
// CheckSameContent, which keeps the encoding out of the timed loops.
const std::string& LevelBytes() {
    static const std::string s_bytes = [] {
        LEVEL table;
        table.Para.Reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            auto row = std::make_shared<LEVEL_DATA>();
            row->ID = 3010101 + i;
            row->NAME = "Level " + std::to_string(i + 1);
            row->DESCRIPTION = "Dye droppers, print stations and a narrow stretch " + std::to_string(i % 97);
            // Rows form a chain through NEXT_ID: the first row, 3010101, points to 3010102, and
            // the last one (i = 9999, ID 3020100) gets 0 because no row follows it.
            row->NEXT_ID = i + 1 < kRows ? row->ID + 1 : 0;
            // Integer division puts 50 rows in each chapter: i = 49 gives chapter 1, i = 50 gives
            // chapter 2, and i = 9999 gives chapter 200.
            row->CHAPTER_ID = 1 + i / 50;
            row->INDEX = i + 1;
            row->SCENE = "Level_" + std::to_string(i + 1);
            row->ATLAS = "UIAtlas";
            row->ICON = "icon_level_" + std::to_string(i % 20);
            // Only rows 0, 3, 6 and so on carry a comment, so both parsers also meet rows where
            // this field is absent.
            if (i % 3 == 0) row->COMMENT = "designer note";
            // The key is copied out first because argument evaluation order is unspecified:
            // reading row->ID in the same call that moves row could go through an emptied pointer.
            const std::int32_t id = row->ID;
            table.Para.Add(id, std::move(row));
        }
        return BrelkoDataSerializer().Encode(table);
    }();
    return s_bytes;
}

// Both parsers must read the same table, or the comparison means nothing.
void CheckSameContent() {
    const std::string& bytes = LevelBytes();
    const auto ours = BrelkoDataSerializer().Decode<LEVEL>(bytes);
    peer::LEVEL theirs;
    // Equal counts matter for the loop below, which walks only our rows. Without them, extra rows
    // in the other table would go unnoticed.
    if (!theirs.ParseFromString(bytes) || ours->Para.Count() != kRows || theirs.para_size() != kRows) {
        std::fprintf(stderr, "the two parsers disagree on the benchmark table\n");
        std::abort();
    }
    for (const auto& [key, row] : ours->Para) {
        // protobuf's at() ends the process on a missing key, so a key that only our table has also
        // stops the run here.
        const peer::LEVEL_DATA& other = theirs.para().at(key);
        // Our index must find every row under its key, as protoc's map does.
        if (ours->Para.Find(key) != row.get()) {
            std::fprintf(stderr, "row %d is not found under its key\n", key);
            std::abort();
        }
        // COMMENT may be absent on our side, while a protobuf string getter returns "" for an
        // unset field. Hence value_or(""): an absent comment and an empty one count as equal.
        if (other.id() != row->ID || other.name() != *row->NAME || other.description() != *row->DESCRIPTION ||
            other.next_id() != row->NEXT_ID || other.chapter_id() != row->CHAPTER_ID ||
            other.index() != row->INDEX || other.scene() != *row->SCENE || other.atlas() != *row->ATLAS ||
            other.icon() != *row->ICON || other.comment() != row->COMMENT.value_or("")) {
            std::fprintf(stderr, "row %d differs between the two parsers\n", key);
            std::abort();
        }
    }
}

void BM_DecodeLevel_Codec(benchmark::State& state) {
    const std::string& bytes = LevelBytes();
    const BrelkoDataSerializer codec;
    for (auto _ : state) {
        // The table is a local of the loop body, so each iteration also pays for freeing the rows
        // it decoded, as the generated parser's loop does.
        auto table = codec.Decode<LEVEL>(bytes);
        benchmark::DoNotOptimize(table);
    }
    // Both factors are widened to 64 bits before the multiplication. The total covers all
    // iterations, and the library divides it by time to get bytes_per_second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeLevel_Codec)->Unit(benchmark::kMillisecond);

void BM_DecodeLevel_Generated(benchmark::State& state) {
    const std::string& bytes = LevelBytes();
    for (auto _ : state) {
        peer::LEVEL table;
        const bool ok = table.ParseFromString(bytes);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeLevel_Generated)->Unit(benchmark::kMillisecond);

// The generated parser at its fastest: every message of the table on one arena, freed at once.
void BM_DecodeLevel_GeneratedArena(benchmark::State& state) {
    const std::string& bytes = LevelBytes();
    for (auto _ : state) {
        // The arena lives for one iteration, and its destructor releases the table with it. The
        // table must therefore not be deleted by hand or used after the loop body.
        google::protobuf::Arena arena;
        auto* table = google::protobuf::Arena::CreateMessage<peer::LEVEL>(&arena);
        const bool ok = table->ParseFromString(bytes);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeLevel_GeneratedArena)->Unit(benchmark::kMillisecond);

}  // namespace

// Benchmarks are named by string here, so renaming a function above means renaming it in these
// lines too; the compiler cannot notice a mismatch.
HUEWAVE_BENCH_SPEEDUP("BM_DecodeLevel_Codec", "BM_DecodeLevel_Generated", 1.0);
HUEWAVE_BENCH_SPEEDUP("BM_DecodeLevel_Codec", "BM_DecodeLevel_GeneratedArena", 1.0);

int main(int argc, char** argv) {
    // This runs before any timing, so a disagreement aborts the program before a figure is
    // printed.
    CheckSameContent();
    return hwbench::Main(argc, argv);
}
