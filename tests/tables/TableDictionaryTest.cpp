/*
 * Checks the table keyed by 32-bit ids through its public calls, using rows whose ID equals their
 * key so that a lookup returning the wrong row shows up. One test fills a fresh table per key set
 * and then probes present and absent keys; the other covers empty, reserved and copied tables.
 */
#include "tables/TableDictionary.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "tables/LEVEL_DATA.h"

namespace {

std::shared_ptr<LEVEL_DATA> Row(std::int32_t id) {
    auto row = std::make_shared<LEVEL_DATA>();
    row->ID = id;
    return row;
}

// Key sets that land in one slot or in runs of slots: the lookup must still tell them apart after
// every growth of the index.
TEST(TableDictionary, FindsEveryKeyAndNoOtherAcrossGrowth) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> keys;
        std::vector<std::int32_t> absent;
    };
    // Absent keys sit right beside present ones: the ids run from 3010101 to 3011100, so 3010100
    // and 3011101 miss by one at either end.
    std::vector<Case> cases = {
        {"extremes", {0, -1, 1, INT_MIN, INT_MAX}, {2, -2, INT_MIN + 1, INT_MAX - 1}},
        {"consecutive ids", {}, {3010100, 3011101}},
        {"multiples of a power of two", {}, {1 << 13, 3 << 12}},
    };
    for (std::int32_t i = 0; i < 1000; ++i) {
        cases[1].keys.push_back(3010101 + i);
        // The largest key, 999 << 16 = 65470464, still fits in 32 bits.
        cases[2].keys.push_back(i << 16);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableDictionary<LEVEL_DATA> table;
        for (std::int32_t key : c.keys) {
            ASSERT_TRUE(table.TryAdd(key, Row(key)));
            // A repeated key is refused and must not raise the count compared below.
            ASSERT_FALSE(table.TryAdd(key, Row(key))) << key;
        }
        ASSERT_EQ(table.Count(), c.keys.size());
        std::size_t at = 0;
        for (const auto& [key, row] : table) {
            EXPECT_EQ(key, c.keys[at++]) << "insertion order";
            // Stops the test here on null, since the next line dereferences the result.
            ASSERT_NE(table.Find(key), nullptr) << key;
            EXPECT_EQ(table.Find(key)->ID, key);
            EXPECT_EQ(table.At(key).get(), row.get());
        }
        for (std::int32_t key : c.absent) {
            EXPECT_FALSE(table.ContainsKey(key)) << key;
            EXPECT_EQ(table.Find(key), nullptr) << key;
            EXPECT_THROW(table.At(key), std::out_of_range) << key;
        }
    }
}

TEST(TableDictionary, EmptyReservedAndCopiedTablesLookUpAlike) {
    TableDictionary<LEVEL_DATA> empty;
    EXPECT_FALSE(empty.ContainsKey(0));
    EXPECT_EQ(empty.Find(0), nullptr);

    TableDictionary<LEVEL_DATA> table;
    table.Reserve(3);
    table.Add(7, Row(7));
    // Find gives null both for this key and for a missing one; only ContainsKey tells them apart.
    table.Add(8, nullptr);
    EXPECT_THROW(table.Add(7, Row(1)), std::invalid_argument);
    EXPECT_TRUE(table.ContainsKey(8));
    EXPECT_EQ(table.Find(8), nullptr) << "a key without a row";

    TableDictionary<LEVEL_DATA> copy = table;
    // A hundred additions make the copy outgrow the two entries it started with, while the source
    // table must keep its count.
    for (std::int32_t key = 100; key < 200; ++key)
        copy.Add(key, Row(key));
    EXPECT_EQ(copy.Find(7), table.Find(7)) << "the copy shares the rows";
    EXPECT_EQ(copy.Find(150)->ID, 150);
    EXPECT_FALSE(table.ContainsKey(150)) << "adding to the copy leaves the original";
    EXPECT_EQ(table.Count(), 2u);
}

}  // namespace
