#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/SafeFile.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

TEST(SafeFile, AFailingStepLeavesThePreviousContent) {
    engine::testing::HeadlessWorld w;
    const std::string path = w.dataPath() + "/data.txt";
    ASSERT_TRUE(engine::SafeFile::Write(path, "old"));
    for (engine::FileOp failing :
         {engine::FileOp::Open, engine::FileOp::Write, engine::FileOp::Fsync, engine::FileOp::Rename}) {
        engine::SafeFile::SetFaultHook(
            [failing](engine::FileOp op, const std::string&) { return op != failing; });
        std::string error;
        EXPECT_FALSE(engine::SafeFile::Write(path, "new", &error)) << static_cast<int>(failing);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(engine::SafeFile::Read(path), std::optional<std::string>("old"));
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << "no temp file is left behind";
    }
    engine::SafeFile::SetFaultHook(nullptr);
    EXPECT_TRUE(engine::SafeFile::Write(path, "new"));
    EXPECT_EQ(engine::SafeFile::Read(path), std::optional<std::string>("new"));
}

}  // namespace
