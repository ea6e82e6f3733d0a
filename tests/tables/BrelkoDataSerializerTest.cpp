/*
 * Pins down the table codec byte by byte: what it writes, what it accepts on reading and how it
 * fails. Most tests spell messages as hex in protobuf wire format, where a field header is the
 * field number times 8 plus the wire type, so 12 is field 2, length-delimited. A table is a run of
 * field 1 entries, each holding a pair of key (field 1) and row (field 2). Small helpers turn hex
 * into objects and back, and later tests cover streams, large tables and every table type. Static
 * assertions at the end check the rules for column lists.
 */
#include "tables/BrelkoDataSerializer.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <gtest/gtest.h>

#include <typeinfo>

#include "WireBytes.h"
#include "tables/GAME_CONSTANT.h"
#include "tables/ITEMS.h"
#include "tables/ITEMS_TYPE.h"
#include "tables/LEVEL.h"
#include "tables/TableFormatError.h"
#include "tables/TablePair.h"
#include "tables/TableWire.h"

namespace {

using LevelPair = TablePair<LEVEL_DATA>;

template <class T>
std::shared_ptr<T> DecodeHex(const std::string& hex) {
    return BrelkoDataSerializer().Decode<T>(Hex(hex));
}

template <class T>
std::string EncodeHex(const T& value) {
    return ToHex(BrelkoDataSerializer().Encode(value));
}

// Columns other than ID and SCENE keep their defaults: numbers are 0 and optional texts are
// absent, which the expected bytes in the tests depend on.
std::shared_ptr<LEVEL_DATA> LevelRow(std::int32_t id, std::optional<std::string> scene) {
    auto row = std::make_shared<LEVEL_DATA>();
    row->ID = id;
    row->SCENE = std::move(scene);
    return row;
}

// Containers and their rows take keys 0 to 7, then the four pair types take 8 to 11. Anything else
// gives -1, even TableMessage. Other tests pass these numbers directly, so a shifted key changes
// what they decode.
TEST(BrelkoDataSerializer, KeysFollowTheKnownTypeListAndOtherTypesHaveNone) {
    const std::pair<const std::type_info*, int> cases[] = {
        {&typeid(GAME_CONSTANT), 0},
        {&typeid(GAME_CONSTANT_DATA), 1},
        {&typeid(ITEMS), 2},
        {&typeid(ITEMS_DATA), 3},
        {&typeid(ITEMS_TYPE), 4},
        {&typeid(ITEMS_TYPE_DATA), 5},
        {&typeid(LEVEL), 6},
        {&typeid(LEVEL_DATA), 7},
        {&typeid(TablePair<GAME_CONSTANT_DATA>), 8},
        {&typeid(TablePair<ITEMS_DATA>), 9},
        {&typeid(TablePair<ITEMS_TYPE_DATA>), 10},
        {&typeid(LevelPair), 11},
        {&typeid(int), -1},
        {&typeid(TableMessage), -1},
    };
    for (const auto& [type, key] : cases) {
        SCOPED_TRACE(type->name());
        EXPECT_EQ(BrelkoDataSerializer::GetKeyImpl(*type), key);
    }
}

// The outer 0A 0F opens an entry of 15 bytes: 08 01 is key 1, and 12 0B opens a row of 11. In the
// row, 08 01 is the ID, 20 00 28 00 30 00 are three zero numbers in fields 4 to 6, and 3A 01 61 is
// SCENE "a". The absent NAME takes no bytes, and it must come back absent, not empty.
TEST(BrelkoDataSerializer, LevelExampleIsSeventeenBytesBothWays) {
    LEVEL level;
    level.Para.Add(1, LevelRow(1, "a"));
    EXPECT_EQ(EncodeHex(level), "0A 0F 08 01 12 0B 08 01 20 00 28 00 30 00 3A 01 61");

    const auto back = DecodeHex<LEVEL>("0A 0F 08 01 12 0B 08 01 20 00 28 00 30 00 3A 01 61");
    EXPECT_EQ(*back, level);
    const LEVEL_DATA* row = back->Para.Find(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->SCENE, "a");
    EXPECT_FALSE(row->NAME.has_value());
}

TEST(BrelkoDataSerializer, WritesScalarsAlwaysStringsWhenPresentAndListsUnpacked) {
    // Zero numbers are written out, the float as four zero bytes after header 25, while absent
    // texts and empty lists leave nothing behind.
    EXPECT_EQ(EncodeHex(GAME_CONSTANT_DATA{}), "08 00 18 00 25 00 00 00 00");

    LEVEL_DATA emptyName;
    // An empty text is present, so it is written as 12 00. This keeps it distinct from an absent
    // one after a round trip.
    emptyName.NAME = "";
    EXPECT_EQ(EncodeHex(emptyName), "08 00 12 00 20 00 28 00 30 00");

    GAME_CONSTANT_DATA lists;
    // Each element gets its own header, 30 for integers. A negative integer is sign-extended to 64
    // bits, so -1 takes ten bytes: nine FF and a final 01.
    lists.INT_ARRAY = {1, -1};
    lists.FLOAT_ARRAY = {1.0f};
    lists.STRING_ARRAY = {"a"};
    EXPECT_EQ(EncodeHex(lists),
              "08 00 18 00 25 00 00 00 00 30 01 30 FF FF FF FF FF FF FF FF FF 01 3D 00 00 80 3F 42 01 61");

    LEVEL noRow;
    // An entry without a row is written as its key alone, with no field 2; an empty row would
    // instead be written with its zero numbers.
    noRow.Para.Add(5, nullptr);
    EXPECT_EQ(EncodeHex(noRow), "0A 02 08 05");
}

// Header 32 starts a packed run of integers and 30 a single one; both add to the same list. In the
// second case 5, then the run 6 7, then 8 give four elements in wire order. A run of length zero
// adds nothing.
TEST(BrelkoDataSerializer, ReadsListsPackedAndUnpackedAppendingEachRun) {
    struct Case {
        const char* hex;
        std::vector<std::int32_t> ints;
        std::vector<float> floats;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"32 02 01 02 30 03", {1, 2, 3}, {}, {}},
        {"30 05 32 02 06 07 30 08", {5, 6, 7, 8}, {}, {}},
        {"3A 08 00 00 80 3F 00 00 00 40 3D 00 00 40 40", {}, {1, 2, 3}, {}},
        {"42 01 61 42 00 42 01 62", {}, {}, {"a", "", "b"}},
        {"08 07", {}, {}, {}},
        {"32 00", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const auto row = DecodeHex<GAME_CONSTANT_DATA>(c.hex);
        EXPECT_EQ(row->INT_ARRAY, c.ints);
        EXPECT_EQ(row->FLOAT_ARRAY, c.floats);
        EXPECT_EQ(row->STRING_ARRAY, c.texts);
    }
}

// A repeated scalar or text overwrites the earlier one: 08 01 08 02 ends with ID 2. An absent text
// stays nullopt, but 12 00 reads as present and empty. Unknown fields must be skipped by exactly
// their length, which the NAME "z" placed after each of them proves.
TEST(BrelkoDataSerializer, ReadsFieldsInAnyOrderLastValueWinsUnknownFieldsSkipped) {
    struct Case {
        const char* hex;
        std::int32_t id;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"12 01 61 08 05", 5, "a"},
        {"08 01 08 02 12 01 61 12 01 62", 2, "b"},
        {"08 FF FF FF FF FF FF FF FF FF 01", -1, std::nullopt},
        {"12 00", 0, ""},
        {"", 0, std::nullopt},
        // field 15 in each wire type: varint, fixed64, length-delimited, group, fixed32
        {"08 09 78 96 01 12 01 7A", 9, "z"},
        {"08 09 79 01 02 03 04 05 06 07 08 12 01 7A", 9, "z"},
        {"08 09 7A 02 AA BB 12 01 7A", 9, "z"},
        {"08 09 7B 08 01 7C 12 01 7A", 9, "z"},
        {"08 09 7D 01 02 03 04 12 01 7A", 9, "z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const auto row = DecodeHex<LEVEL_DATA>(c.hex);
        EXPECT_EQ(row->ID, c.id);
        EXPECT_EQ(row->NAME, c.name);
    }
}

// A repeated row field is merged, unlike a repeated scalar: the first row sets ID 1, the second
// sets NEXT_ID 3, and the result holds both. The key may come after the rows, as 08 06 does here.
TEST(BrelkoDataSerializer, PairWithoutRowKeepsKeyAndSecondRowFieldMerges) {
    const auto bare = DecodeHex<LevelPair>("08 05");
    EXPECT_EQ(bare->key, 5);
    EXPECT_EQ(bare->value, nullptr);

    const auto merged = DecodeHex<LevelPair>("12 02 08 01 12 02 20 03 08 06");
    EXPECT_EQ(merged->key, 6);
    ASSERT_NE(merged->value, nullptr);
    EXPECT_EQ(merged->value->ID, 1);
    EXPECT_EQ(merged->value->NEXT_ID, 3);

    const auto table = DecodeHex<LEVEL>("0A 02 08 05");
    // A key without a row is still in the table. Find gives null for it just as for an unknown
    // key, so only ContainsKey tells the two apart.
    EXPECT_TRUE(table->Para.ContainsKey(5));
    EXPECT_EQ(table->Para.Find(5), nullptr);
}

// Iteration follows the order of the entries in the bytes, not the order of the keys. Lookups use
// the pair's key: the row with ID 7 sits under key 2, so Find(7) gives null and At(7) throws.
TEST(BrelkoDataSerializer, TableKeepsResourceOrderAndLooksUpByKeyNotId) {
    EXPECT_TRUE(DecodeHex<LEVEL>("")->Para.Empty());

    // keys 3, 1, 2; the last row is written under key 2 with ID 7
    const auto table =
        DecodeHex<LEVEL>("0A 06 08 03 12 02 08 03 0A 06 08 01 12 02 08 01 0A 06 08 02 12 02 08 07");
    std::vector<std::int32_t> keys;
    for (const auto& [key, row] : table->Para)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::int32_t>{3, 1, 2}));
    ASSERT_NE(table->Para.Find(2), nullptr);
    EXPECT_EQ(table->Para.Find(2)->ID, 7);
    EXPECT_EQ(table->Para.Find(7), nullptr);
    EXPECT_THROW(table->Para.At(7), std::out_of_range);
}

// The number in each case is the type key: 7 is a level row, 1 a constants row and 6 the level
// table. Only a fragment of the message is compared, so the wording around it may change. Two
// entries with the same key are refused whether their rows are equal, missing or different; the
// later one never replaces the first.
TEST(BrelkoDataSerializer, MalformedBytesFailWithTheReason) {
    struct Case {
        int key;
        const char* hex;
        const char* reason;
    };
    const Case cases[] = {
        {7, "08 80", "truncated"},
        {7, "08 FF FF FF FF FF FF FF FF FF FF 01", "overlong"},
        {7, "12 05 61", "runs past the end"},
        {7, "0A 01 61", "wire type 2 not accepted"},
        {7, "3A 01 FF", "UTF-8"},
        {7, "02 00", "field number 0"},
        {7, "08 01 00", "malformed field header"},
        {7, "7E", "cannot skip"},
        {7, "7C", "cannot skip"},
        {7, "7B 08 01", "cannot skip"},
        {1, "25 00 00", "truncated fixed32"},
        {1, "3A 03 00 00 80", "not whole floats"},
        {1, "32 01 80", "truncated"},
        {1, "30 01 42 00 45", "wire type 5 not accepted"},
        {6, "08 01", "wire type 0 not accepted"},
        {6, "0A 04 08 01 12 05", "runs past the end"},
        {6, "0A 02 08 01 00", "malformed field header"},
        {6, "0A 02 08 01 0A 02 08 01", "duplicate key 1"},
        {6, "0A 06 08 01 12 02 08 01 0A 06 08 01 12 02 08 02", "duplicate key 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        try {
            BrelkoDataSerializer().Decode(c.key, Hex(c.hex));
            // Reached only if nothing was thrown. ADD_FAILURE records the miss and lets the loop
            // go on to the remaining cases.
            ADD_FAILURE() << "decoded without error";
        } catch (const TableFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// Keys run from 0 to 11, so 12 is the first one past the end. Such keys don't throw: writing gives
// no bytes and reading gives null, so a caller has to check for null.
TEST(BrelkoDataSerializer, KeysOutsideTheListReadAndWriteNothing) {
    const BrelkoDataSerializer codec;
    LEVEL_DATA row;
    EXPECT_EQ(codec.Encode(12, row), "");
    EXPECT_EQ(codec.Encode(-1, row), "");
    EXPECT_EQ(codec.Decode(12, Hex("08 01")), nullptr);
    EXPECT_EQ(codec.Decode(-1, Hex("08 01")), nullptr);
}

// Adds no data, so it differs from its base only in its runtime type, which is what the encoder
// has to notice.
class DerivedLevelRow : public LEVEL_DATA {};

TEST(BrelkoDataSerializer, WritingAnythingButTheExactTypeFails) {
    const BrelkoDataSerializer codec;
    // A valid key with an object of another type throws, unlike a key outside the list, which
    // quietly writes nothing.
    EXPECT_THROW(codec.Encode(BrelkoDataSerializer::GetKey<LEVEL>(), ITEMS{}), TableFormatError);
    EXPECT_THROW(codec.Encode(BrelkoDataSerializer::GetKey<LEVEL_DATA>(), DerivedLevelRow{}),
                 TableFormatError);

    LEVEL table;
    // The table stores the row through a pointer to the base type, so the exact-type rule has to
    // be applied to nested rows too, not just to the object passed in.
    table.Para.Add(1, std::make_shared<DerivedLevelRow>());
    try {
        codec.Encode(table);
        ADD_FAILURE() << "encoded a derived row";
    } catch (const TableFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("unexpected sub-type"), std::string::npos) << e.what();
    }

    LEVEL_DATA badText;
    // The byte FF can't occur in UTF-8. Writing refuses such text just as reading does, so the
    // codec doesn't produce bytes it would reject itself.
    badText.NAME = std::string("\xFF");
    EXPECT_THROW(codec.Encode(badText), TableFormatError);
}

// Reading into an existing object changes only the fields found in the bytes. Here the input holds
// a row with NEXT_ID 3 and no key, so key 9 and the row's ID 4 remain.
TEST(BrelkoDataSerializer, ReadsIntoAGivenObjectAndLeavesItAsItWasOnFailure) {
    const BrelkoDataSerializer codec;
    auto pair = std::make_shared<LevelPair>();
    pair->key = 9;
    pair->value = LevelRow(4, std::nullopt);
    // Holds on to the row object from before the read. The merge must go into a new row that
    // replaces it in the pair, since other owners may still be using the old one.
    const std::shared_ptr<LEVEL_DATA> originalRow = pair->value;

    const std::string bytes = Hex("12 02 20 03");
    google::protobuf::io::CodedInputStream in(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              static_cast<int>(bytes.size()));
    const auto read = codec.Deserialize(BrelkoDataSerializer::GetKey<LevelPair>(), pair, in);
    EXPECT_EQ(read, pair);
    EXPECT_EQ(pair->key, 9);
    EXPECT_EQ(pair->value->ID, 4);
    EXPECT_EQ(pair->value->NEXT_ID, 3);
    EXPECT_EQ(originalRow->NEXT_ID, 0) << "a row shared elsewhere must not change";

    auto row = LevelRow(4, std::nullopt);
    // ID 7 is complete and readable, then the text claims five bytes with one left. The ID must
    // still be 4 afterwards, so values may not reach the caller's object until the whole message
    // has been read.
    const std::string broken = Hex("08 07 12 05 61");
    google::protobuf::io::CodedInputStream in2(reinterpret_cast<const std::uint8_t*>(broken.data()),
                                               static_cast<int>(broken.size()));
    EXPECT_THROW(codec.Deserialize(BrelkoDataSerializer::GetKey<LEVEL_DATA>(), row, in2), TableFormatError);
    EXPECT_EQ(row->ID, 4);
    EXPECT_FALSE(row->NAME.has_value());

    google::protobuf::io::CodedInputStream in3(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                               static_cast<int>(bytes.size()));
    // The object passed in must match the key as well: a level row can't be filled as a level
    // table.
    EXPECT_THROW(codec.Deserialize(BrelkoDataSerializer::GetKey<LEVEL>(), row, in3), TableFormatError);
}

// Varints are read one way with ten bytes of room and another near the end of a message; both must
// agree, in values and in failures.
TEST(BrelkoDataSerializer, VarintsReadAlikeNearTheEndAndWithRoom) {
    struct Case {
        const char* id;  // the ID field's value bytes
        std::int32_t value;
        const char* reason;  // empty: decodes to `value`
    };
    // Every byte carries seven bits, lowest first: B5 DC B7 01 is 53 + 92*128 + 55*16384 +
    // 1*2097152 = 3010101. Ten bytes are the longest allowed form, even when padded with zero bits
    // as in the value 1; an eleventh makes it overlong.
    const Case cases[] = {
        {"7F", 127, ""},
        {"80 01", 128, ""},
        {"FF 7F", 16383, ""},
        {"80 80 01", 16384, ""},
        {"B5 DC B7 01", 3010101, ""},
        {"FF FF FF FF 07", INT32_MAX, ""},
        {"80 80 80 80 08", INT32_MIN, ""},
        {"FF FF FF FF 7F", -1, ""},  // bits above 32 dropped
        {"81 80 80 80 80 80 80 80 80 00", 1, ""},
        {"FF FF FF FF FF FF FF FF FF 01", -1, ""},
        {"80 80 80 80 80 80 80 80 80 80 01", 0, "overlong"},
    };
    const std::string name = "12 0C 70 61 64 64 69 6E 67 20 74 65 78 74";  // NAME "padding text"
    for (const Case& c : cases) {
        // Each value is read twice: alone, where it ends with the message, and followed by a
        // 14-byte NAME field, which leaves more than ten bytes of room from its first byte.
        for (const std::string& hex : {std::string("08 ") + c.id, std::string("08 ") + c.id + " " + name}) {
            SCOPED_TRACE(hex);
            try {
                const auto row = DecodeHex<LEVEL_DATA>(hex);
                EXPECT_EQ(*c.reason, '\0') << "decoded";
                EXPECT_EQ(row->ID, c.value);
            } catch (const TableFormatError& e) {
                EXPECT_NE(*c.reason, '\0') << e.what();
                EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            }
        }
    }
    EXPECT_THROW(DecodeHex<LEVEL_DATA>("08 80 80"), TableFormatError) << "cut short at the end";
}

// Enough rows for several row blocks and index growths, texts short, long and not ASCII.
TEST(BrelkoDataSerializer, LargeTableRoundTripsAndRowsOutliveIt) {
    LEVEL table;
    for (std::int32_t i = 0; i < 700; ++i) {
        auto row = LevelRow(3010101 + i, "Level_" + std::to_string(i));
        row->DESCRIPTION = std::string(static_cast<std::size_t>(i % 40), 'd') + (i % 7 == 0 ? "染色" : "");
        row->NEXT_ID = i + 1;
        // Odd rows get large positive keys and even rows get zero or negative ones, so keys are
        // neither sorted nor equal to the IDs in every entry. Rows 3, 53, 103 and so on are left
        // out, which makes key 3010104 (i = 3) an entry without a row.
        table.Para.Add(i % 2 ? 3010101 + i : -i, i % 50 == 3 ? nullptr : std::move(row));
    }
    auto back = BrelkoDataSerializer().Decode<LEVEL>(BrelkoDataSerializer().Encode(table));
    EXPECT_EQ(*back, table);
    ASSERT_NE(back->Para.Find(-698), nullptr);
    EXPECT_EQ(back->Para.Find(-698)->NEXT_ID, 699);
    EXPECT_EQ(back->Para.Find(3010104), nullptr) << "the entry without a row";

    // The copied pointer must keep the row alive by itself: the table is destroyed on the next
    // line, and the row's number and text are read after that.
    const std::shared_ptr<LEVEL_DATA> kept = back->Para.At(3010102);
    back.reset();
    EXPECT_EQ(kept->ID, 3010102);
    EXPECT_EQ(kept->SCENE, "Level_1");
}

// A stream read in small pieces, or with bytes read before the message, reads as the whole buffer does.
TEST(BrelkoDataSerializer, DeserializesFromAStreamInPiecesAndCountsItsPosition) {
    const BrelkoDataSerializer codec;
    const std::string bytes =
        Hex("0A 06 08 03 12 02 08 03 0A 0B 08 01 12 07 08 01 3A 03 61 62 63 0A 02 08 02");
    // Hands out at most three bytes at a time, so entries and rows are split across pieces.
    google::protobuf::io::ArrayInputStream pieces(bytes.data(), static_cast<int>(bytes.size()), 3);
    google::protobuf::io::CodedInputStream in(&pieces);
    // With null in place of an object, Deserialize creates the one it returns.
    const auto read = codec.Deserialize(BrelkoDataSerializer::GetKey<LEVEL>(), nullptr, in);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*std::static_pointer_cast<LEVEL>(read), *codec.Decode<LEVEL>(bytes));

    // A row cut short by the end of the stream fails, as it does in a buffer.
    const std::string cut = Hex("12 05 08 01");
    google::protobuf::io::ArrayInputStream cutPieces(cut.data(), static_cast<int>(cut.size()), 2);
    google::protobuf::io::CodedInputStream cutIn(&cutPieces);
    EXPECT_THROW(codec.Deserialize(BrelkoDataSerializer::GetKey<LevelPair>(), nullptr, cutIn),
                 TableFormatError);

    // AA 01 is a two-byte number consumed before the message starts. The message's own header and
    // length take two more, so the failure lies at byte 4 of the stream; counted from the message
    // alone it would be 2.
    const std::string after = Hex("AA 01 12 05 61");
    google::protobuf::io::CodedInputStream afterIn(reinterpret_cast<const std::uint8_t*>(after.data()),
                                                   static_cast<int>(after.size()));
    std::uint32_t skipped = 0;
    ASSERT_TRUE(afterIn.ReadVarint32(&skipped));
    try {
        codec.Deserialize(BrelkoDataSerializer::GetKey<LEVEL_DATA>(), nullptr, afterIn);
        ADD_FAILURE() << "decoded without error";
    } catch (const TableFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("runs past the end at byte 4"), std::string::npos) << e.what();
    }
}

// Every field of every table type set to a value other than its default survives a round trip.
template <class Table, class Fill>
void ExpectRoundTrip(Fill fill) {
    // Three kinds of entry go in together: a filled row under its own ID, a key without a row, and
    // a row of defaults. A fill function must therefore not set the ID to -3 or 0, or the keys
    // would collide.
    Table table;
    auto row = std::make_shared<typename Table::Row>();
    fill(*row);
    table.Para.Add(row->ID, row);
    table.Para.Add(-3, nullptr);
    table.Para.Add(0, std::make_shared<typename Table::Row>());
    const auto back = BrelkoDataSerializer().Decode<Table>(BrelkoDataSerializer().Encode(table));
    EXPECT_EQ(*back, table) << Table::kTypeName;
}

TEST(BrelkoDataSerializer, EveryTableTypeRoundTrips) {
    ExpectRoundTrip<GAME_CONSTANT>([](GAME_CONSTANT_DATA& r) {
        r.ID = 1;
        r.DESCRIPTION = "描述";
        r.INT_VALUE = -7;
        r.FLOAT_VALUE = 0.1f;
        // Present but empty, which must not come back as absent.
        r.STRING_VALUE = "";
        r.INT_ARRAY = {INT32_MIN, 0, INT32_MAX};
        r.FLOAT_ARRAY = {-0.0f, 1e-30f, 3.5f};
        r.STRING_ARRAY = {"x", "", "金币"};
    });
    ExpectRoundTrip<ITEMS>([](ITEMS_DATA& r) {
        r.ID = 2010101;
        r.NAME = "Coin";
        r.DESCRIPTION = "d";
        r.TYPE = 1;
        r.INIT_COUNT = 100;
        r.ATLAS = "UIAtlas";
        r.ICON = "icon_coin";
        r.COMMENT = "c";
    });
    ExpectRoundTrip<ITEMS_TYPE>([](ITEMS_TYPE_DATA& r) {
        r.ID = 1;
        r.NAME = "n";
        r.DESCRIPTION = "d";
        r.ATLAS = "a";
        r.ICON = "i";
        r.COMMENT = "c";
    });
    ExpectRoundTrip<LEVEL>([](LEVEL_DATA& r) {
        r.ID = 3010101;
        r.NAME = "Level 1";
        r.DESCRIPTION = "d";
        r.NEXT_ID = 3010102;
        r.CHAPTER_ID = 1;
        r.INDEX = 1;
        r.SCENE = "Level_1";
        r.ATLAS = "a";
        r.ICON = "i";
        r.COMMENT = "c";
    });
}

// The writers emit columns in list order with one-byte field headers; a list that breaks either is
// refused when the codec is compiled.
template <int... Numbers>
struct ColumnList {
    // All the columns point at this one member, since the assertions below are about the numbers
    // alone.
    int member = 0;
    template <class V>
    static constexpr void VisitFields(V&& v) {
        (v(Numbers, "c", &ColumnList::member), ...);
    }
};
// A header fits in one byte while number * 8 + wire type stays below 128. Field 15 reaches 127 at
// most, and field 16 starts at 128. Numbers must also be at least 1 and strictly rising, though
// they may skip values.
static_assert(table_wire::ColumnsAreWireReady<ColumnList<1, 2, 15>>());
static_assert(table_wire::ColumnsAreWireReady<ColumnList<1, 3>>(), "gaps are allowed");
static_assert(!table_wire::ColumnsAreWireReady<ColumnList<2, 1>>(), "out of order");
static_assert(!table_wire::ColumnsAreWireReady<ColumnList<1, 1>>(), "a number twice");
static_assert(!table_wire::ColumnsAreWireReady<ColumnList<0>>(), "field number 0");
static_assert(!table_wire::ColumnsAreWireReady<ColumnList<16>>(), "a two-byte field header");

}  // namespace
