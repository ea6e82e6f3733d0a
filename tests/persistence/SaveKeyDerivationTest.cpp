#include "persistence/SaveKeyDerivation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "persistence/SaveCipher.h"
#include "persistence/SaveStore.h"

namespace {

constexpr const char* kPasswordVariable = "HUEWAVE_SETTING_SaveStorePassword";

// In a fresh process: begins the derivation under `first`, switches the setting to `then` and exits 0
// when the store's next file decodes under `then`'s key.
[[noreturn]] void EncodeAfterBegin(const char* first, const char* then) {
    ::setenv(kPasswordVariable, first, 1);
    SaveStore::Configure({.reportErrors = false, .encrypt = true, .baseFolder = ""});
    SaveKeyDerivation::Begin();
    SaveKeyDerivation::Begin();  // a second start-up call does not start a second worker
    ::setenv(kPasswordVariable, then, 1);
    const std::string file = SaveStore::Encode(nlohmann::ordered_json{{"name", "Player"}});
    std::exit(SaveCipher(then).Decode(file).find("Player") != std::string::npos ? 0 : 1);
}

// Threads of this process right now.
long Threads() {
    namespace fs = std::filesystem;
    return std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator());
}

}  // namespace

// The key lives once per process, so each case runs in a freshly started copy of this binary.
TEST(SaveKeyDerivation, FirstFileUsesTheKeyOfThePasswordSetAtThatMoment) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(EncodeAfterBegin("k3y*Pass!x", "k3y*Pass!x"), testing::ExitedWithCode(0), "")
        << "the worker's key serves the first file";
    EXPECT_EXIT(EncodeAfterBegin("k3y*Pass!x", "other:Pass"), testing::ExitedWithCode(0), "")
        << "a key begun for a password no longer set is not used";
}

TEST(SaveKeyDerivation, WithoutPasswordBeginDoesNothingAndTheFileFailsClearly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv(kPasswordVariable, "", 1);
            SaveStore::Configure({.reportErrors = false, .encrypt = true, .baseFolder = ""});
            SaveKeyDerivation::Begin();
            try {
                SaveStore::Encode(nlohmann::ordered_json{{"name", "Player"}});
            } catch (const SaveStoreError& e) {
                std::exit(std::string(e.what()).find("no save store password") != std::string::npos ? 0 : 2);
            }
            std::exit(1);
        },
        testing::ExitedWithCode(0), "");
}

// A worker left running into the exit handlers could be inside the crypto library as it cleans up.
TEST(SaveKeyDerivation, EndJoinsTheWorkerAndKeepsItsKey) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv(kPasswordVariable, "k3y*Pass!x", 1);
            SaveStore::Configure({.reportErrors = false, .encrypt = true, .baseFolder = ""});
            const long before = Threads();
            SaveKeyDerivation::Begin();
            SaveKeyDerivation::End();
            if (Threads() != before) std::exit(1);
            SaveKeyDerivation::End();  // a second end has nothing left to wait for
            const std::string file = SaveStore::Encode(nlohmann::ordered_json{{"name", "Player"}});
            std::exit(SaveCipher("k3y*Pass!x").Decode(file).find("Player") != std::string::npos ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}
