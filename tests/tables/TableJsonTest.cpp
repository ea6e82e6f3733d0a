/*
 * Exercises the conversion between JSON table sources and wire bytes, first in memory through
 * TableJson and then on files through TableTool. Successful cases go through Encode and Decode and
 * are compared as exact bytes or as parsed JSON, so layout and member order do not matter there.
 * Rejected sources are matched against part of the error text, because that text must lead an
 * editor to the row and field at fault.
 */
#include "tables/TableJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "WireBytes.h"
#include "tables/TableFormatError.h"
#include "tables/TableTool.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Binary mode matters because this also reads encoded tables. A path that cannot be opened yields
// an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(TableJson, EncodesAndDecodesTheLevelExample) {
    const std::string bytes = TableJson::Encode("LEVEL", R"({"rows": [{"key": 1, "ID": 1, "SCENE": "a"}]})");
    // The entry is 15 bytes (0F): key 1, then an 11-byte row (0B) with ID 1, three integers
    // written as 0 although the source omits them, and SCENE as 3A 01 61. The absent NAME takes no
    // bytes, which is why it is also missing from the decoded JSON below.
    EXPECT_EQ(ToHex(bytes), "0A 0F 08 01 12 0B 08 01 20 00 28 00 30 00 3A 01 61");
    EXPECT_EQ(Json::parse(TableJson::Decode("LEVEL", bytes)),
              Json::parse(R"({"rows": [{"key": 1, "ID": 1, "NEXT_ID": 0, "CHAPTER_ID": 0, "INDEX": 0,
                                        "SCENE": "a"}]})"));
}

TEST(TableJson, EntriesWithoutRowsKeysFromIdsListsAndSpecialFloats) {
    const std::string source = R"({"rows": [
        {"key": 5},
        {"ID": 7, "STRING_VALUE": null, "DESCRIPTION": "常数", "FLOAT_VALUE": 0.1, "INT_ARRAY": [1, -2],
         "FLOAT_ARRAY": ["NaN", "-Infinity", 2.5], "STRING_ARRAY": ["a", ""]}
    ]})";
    const std::string decoded =
        TableJson::Decode("GAME_CONSTANT", TableJson::Encode("GAME_CONSTANT", source));
    // Key 5 has no row and comes back as a bare key, while the second entry takes key 7 from its
    // ID. A null STRING_VALUE counts as absent, but the omitted INT_VALUE returns as 0. NaN and
    // infinity travel as strings because JSON has no numbers for them.
    EXPECT_EQ(Json::parse(decoded), Json::parse(R"({"rows": [
        {"key": 5},
        {"key": 7, "ID": 7, "DESCRIPTION": "常数", "INT_VALUE": 0, "FLOAT_VALUE": 0.1, "INT_ARRAY": [1, -2],
         "FLOAT_ARRAY": ["NaN", "-Infinity", 2.5], "STRING_ARRAY": ["a", ""]}
    ]})"));
    // The parsed comparison would also accept 1e-1, so the printed text is checked itself.
    EXPECT_NE(decoded.find("\"FLOAT_VALUE\": 0.1,"), std::string::npos)
        << "floats print their own shortest form";
}

TEST(TableJson, EncodeRejectsBadSourcesNamingRowAndField) {
    struct Case {
        const char* table;
        const char* json;
        const char* error;
    };
    // Limits are probed just past the edge: 2147483648 is one above the largest 32-bit integer,
    // and 1e39 fits a double but not a float. In the duplicate case the second row's key comes
    // from its ID, so it collides without spelling out "key".
    const Case cases[] = {
        {"LEVEL", "{", "not valid JSON"},
        {"LEVEL", "[]", "top level"},
        {"LEVEL", "{}", "missing \"rows\""},
        {"LEVEL", R"({"rows": [], "row": []})", "unknown top-level member \"row\""},
        {"LEVEL", R"({"rows": {}})", "\"rows\" must be an array"},
        {"LEVEL", R"({"rows": [1]})", "rows[0]: expected an object"},
        {"LEVEL", R"({"rows": [{"key": 1, "NAM": "x"}]})",
         "rows[0] (key 1): unknown field \"NAM\" for LEVEL_DATA"},
        {"LEVEL", R"({"rows": [{"key": 1, "NEXT_ID": "2"}]})",
         "rows[0] (key 1) field \"NEXT_ID\": expected a 32-bit integer"},
        {"LEVEL", R"({"rows": [{"key": 1, "INDEX": 1.5}]})", "field \"INDEX\": expected a 32-bit integer"},
        {"LEVEL", R"({"rows": [{"key": 2147483648}]})",
         "field \"key\": value 2147483648 is outside the 32-bit"},
        {"LEVEL", R"({"rows": [{"key": 1, "NAME": 5}]})", "field \"NAME\": expected text"},
        {"LEVEL", R"({"rows": [{"NAME": "x"}]})", "rows[0]: needs a \"key\" or an \"ID\""},
        {"LEVEL", R"({"rows": [{}]})", "rows[0]: an empty entry needs a \"key\""},
        {"LEVEL", R"({"rows": [{"key": 1}, {"ID": 1}]})",
         "rows[1] (key 1): key 1 is already used by rows[0]"},
        {"GAME_CONSTANT", R"({"rows": [{"key": 1, "INT_ARRAY": [1, "a"]}]})",
         "field \"INT_ARRAY[1]\": expected a 32-bit"},
        {"GAME_CONSTANT", R"({"rows": [{"key": 1, "FLOAT_VALUE": 1e39}]})", "outside the float range"},
        {"GAME_CONSTANT", R"({"rows": [{"key": 1, "STRING_ARRAY": "a"}]})",
         "field \"STRING_ARRAY\": expected an array"},
        {"ITEMS", R"({"rows": [{"key": 1, "SCENE": "a"}]})", "unknown field \"SCENE\" for ITEMS_DATA"},
        {"LEVELS", R"({"rows": []})", "unknown table \"LEVELS\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            TableJson::Encode(c.table, c.json);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "encoded without error";
        } catch (const TableJsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST(TableJson, ShippedSourcesEncodeToAStableForm) {
    int sources = 0;
    for (const auto& entry : fs::directory_iterator(HUEWAVE_TABLE_SOURCES)) {
        if (entry.path().extension() != ".json") continue;
        const std::string table = entry.path().stem().string();
        SCOPED_TRACE(table);
        ASSERT_TRUE(TableJson::IsTable(table));
        const std::string bytes = TableJson::Encode(table, ReadFile(entry.path()));
        // Bytes are compared because a source may leave out zeros and keys that Decode writes out,
        // so its JSON need not match.
        EXPECT_EQ(TableJson::Encode(table, TableJson::Decode(table, bytes)), bytes);
        ++sources;
    }
    // Guards against an empty directory, where the loop would pass without checking anything;
    // adding a table source means raising this number.
    EXPECT_EQ(sources, 4);
}

TEST(TableTool, FileCommandsReportTheFileAndExitNonZeroOnErrors) {
    const fs::path dir = fs::temp_directory_path() / ("huewave-tabletool-" + std::to_string(::getpid()));
    fs::create_directories(dir / "out");
    const std::string source = (dir / "LEVEL.json").string();
    const std::string resource = (dir / "out" / "LEVEL.bytes").string();
    std::ofstream(source) << R"({"rows": [{"key": 1, "ID": 1, "SCENE": "a"}]})";

    std::ostringstream out, err;
    EXPECT_EQ(TableTool::EncodeFile("LEVEL", source, resource, err), 0) << err.str();
    EXPECT_EQ(ToHex(ReadFile(resource)), "0A 0F 08 01 12 0B 08 01 20 00 28 00 30 00 3A 01 61");
    EXPECT_EQ(TableTool::DecodeFile("LEVEL", resource, out, err), 0) << err.str();
    EXPECT_EQ(Json::parse(out.str())["rows"][0]["SCENE"], "a");

    std::ofstream(resource, std::ios::binary) << Hex("0A 05");
    // Emptied before each command so the checks see only that command's message.
    err.str("");
    EXPECT_EQ(TableTool::DecodeFile("LEVEL", resource, out, err), 1);
    EXPECT_EQ(err.str().rfind(resource + ": LEVEL: ", 0), 0u) << err.str();

    err.str("");
    EXPECT_EQ(TableTool::EncodeFile("LEVEL", (dir / "missing.json").string(), resource, err), 1);
    EXPECT_NE(err.str().find("missing.json: cannot read the file"), std::string::npos) << err.str();

    err.str("");
    // Opening a folder can succeed on some platforms and fail only on reading, where it could pass
    // for a zero-byte table.
    EXPECT_EQ(TableTool::DecodeFile("LEVEL", dir.string(), out, err), 1) << "a folder holds no table";

    fs::remove_all(dir);
}

}  // namespace
