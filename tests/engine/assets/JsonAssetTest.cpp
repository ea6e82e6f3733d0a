/*
 * Exercises loading a JSON asset by path, using a tiny asset type that counts how often it is
 * built. One test feeds in paths and contents that must give no asset and exactly one error each.
 * The other loads a file whose value is at fault, checks the logged line, and then uses the build
 * count to tell a shared asset from one read again.
 */
#include <gtest/gtest.h>

#include "engine/assets/JsonAsset.h"
#include "engine/core/Application.h"
#include "engine/testing/AssetFolder.h"

namespace {

using engine::AssetError;
using engine::Json;

// A JSON asset as small as can be: a number that must be positive.
struct Note {
    int value = 0;
    // Counts parses across all tests, as it is static; a test that relies on it must set it to 0
    // first.
    static inline int built = 0;
    static std::shared_ptr<Note> FromJson(const Json& doc, const std::string& file,
                                          std::vector<AssetError>& errors) {
        ++built;
        auto n = std::make_shared<Note>();
        n->value = doc.value("value", 0);
        // The fault is recorded but the note is still returned, so a bad value does not lose the
        // asset. A missing "value" reads as 0 and is reported the same way.
        if (n->value <= 0) errors.push_back({file, "value", "must be positive"});
        return n;
    }
};

TEST(JsonAsset, ReadFaultsAreReportedWithTheFileAndGiveNoAsset) {
    engine::testing::AssetFolder folder;
    folder.Write("notes/Broken.note.json", "{\"value\": ");
    // Valid JSON, but an array at the top level, so it gets past the parser and fails the object
    // check.
    folder.Write("notes/List.note.json", "[1, 2]");
    const struct {
        const char* path;
        const char* file;  // what the error names as its file
        const char* message;
    } kCases[] = {
        {"../outside.note.json", "../outside.note.json", "not a plain asset path"},
        {"/etc/passwd", "/etc/passwd", "not a plain asset path"},
        {"notes/Missing.note.json", "notes/Missing.note.json", "cannot open the file"},
        {"notes/Broken.note.json", "notes/Broken.note.json", "not valid JSON"},
        {"notes/List.note.json", "notes/List.note.json", "must hold a JSON object"},
    };
    for (const auto& c : kCases) {
        std::vector<AssetError> errors;
        EXPECT_EQ(engine::LoadJsonAsset<Note>(c.path, errors), nullptr) << c.path;
        // Guards the errors[0] accesses below as well as checking that a fault is reported once.
        ASSERT_EQ(errors.size(), 1u) << c.path;
        EXPECT_NE(errors[0].file.find(c.file), std::string::npos) << errors[0].Text();
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].Text();
    }
}

TEST(JsonAsset, AnAssetIsSharedWhileHeldAndItsFaultsAreLoggedOneLineEach) {
    engine::testing::AssetFolder folder;
    folder.Write("notes/Zero.note.json", "// comments are allowed\n{\"value\": 0}");
    std::vector<std::string> logged;
    // Kept in a variable because the same delegate is needed again for Remove.
    auto onLog = engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>(
        [&](const std::string& m, const std::string&, engine::LogType) { logged.push_back(m); });
    engine::Application::logMessageReceived.Add(onLog);
    Note::built = 0;
    auto first = engine::LoadJsonAsset<Note>("notes/Zero.note.json");
    // Removed as soon as the load is done: the lambda refers to the local list, which must not be
    // written to after the test ends.
    engine::Application::logMessageReceived.Remove(onLog);
    ASSERT_NE(first, nullptr) << "an asset with faults loads what is sound";
    EXPECT_EQ(logged, (std::vector<std::string>{"notes/Zero.note.json: value: must be positive"}));
    // While first is held, the same pointer comes back and built stays at 1.
    EXPECT_EQ(engine::LoadJsonAsset<Note>("notes/Zero.note.json"), first);
    EXPECT_EQ(Note::built, 1);
    // Drops the only strong reference the test holds, so the next load has to parse the file again
    // and built becomes 2.
    first.reset();
    EXPECT_NE(engine::LoadJsonAsset<Note>("notes/Zero.note.json"), nullptr);
    EXPECT_EQ(Note::built, 2) << "an asset nobody holds is read again";
}

}  // namespace
