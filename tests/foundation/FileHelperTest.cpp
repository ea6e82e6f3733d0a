/*
 * Checks the file helpers (hash, size, delete) on real files in the fixture's folder, and the text
 * helpers on bytes in memory. The file tests also look at the recorded log lines, because part of
 * the contract is which outcomes are logged and which pass in silence.
 */
#include "foundation/FileHelper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "tests/foundation/LogFixture.h"

namespace {

class FileHelperTest : public testlog::LogFixture {
protected:
    // Binary mode keeps the bytes exact, so hashes and sizes are predictable. The temporary stream
    // closes at the end of its statement, so the file is complete when the path is returned.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(FileHelperTest, Md5OfAFileOrEmptyWhenMissing) {
    EXPECT_EQ(BK::FileHelper::MD5Hash(Write("abc.txt", "abc")), "900150983CD24FB0D6963F7D28E17F72");
    // An empty file has a hash, that of zero bytes, so an empty result means that nothing could be
    // hashed.
    EXPECT_EQ(BK::FileHelper::MD5Hash(Write("empty.txt", "")), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(BK::FileHelper::MD5Hash((m_dir / "missing").string()), "");
    // A missing file is an ordinary answer and logs nothing, unlike the failed read in the next
    // test.
    EXPECT_TRUE(lines.empty());
}

TEST_F(FileHelperTest, ReadFailureIsLoggedAndGivesEmpty) {
    // Opens like a file, but reading its first bytes fails (nothing is mapped at address 0).
    const std::string path = "/proc/self/mem";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no /proc";
    EXPECT_EQ(BK::FileHelper::MD5Hash(path), "");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].message.find("]: File is Error: /proc/self/mem std::system_error: "),
              std::string::npos)
        << lines[0].message;
    EXPECT_EQ(lines[0].type, engine::LogType::Error);
}

TEST_F(FileHelperTest, SizeAndDelete) {
    const std::string path = Write("data.bin", "12345");
    EXPECT_EQ(BK::FileHelper::GetFileSize(path), 5);
    // A missing file counts as 0 bytes, so the size alone cannot tell it from an empty one.
    EXPECT_EQ(BK::FileHelper::GetFileSize((m_dir / "none").string()), 0);

    // An empty path and a missing file are skipped without a log line; only a real deletion is
    // reported.
    BK::FileHelper::DeleteFile("");
    BK::FileHelper::DeleteFile((m_dir / "none").string());
    EXPECT_TRUE(lines.empty());
    BK::FileHelper::DeleteFile(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].message.find("]: [Brelko] 删除文件:" + path), std::string::npos);
}

TEST(FileHelper, TdrBytesStopAtNulAndDropEmoji) {
    auto bytes = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    EXPECT_EQ(BK::FileHelper::TdrBytesToString({}), "");
    // The explicit length of 7 keeps the NUL and the text behind it; without it the string would
    // end at "hi" and the cut would go untested.
    EXPECT_EQ(BK::FileHelper::TdrBytesToString(bytes(std::string("hi\0more", 7))), "hi");
    // The two dropped characters are U+1F300 and U+1F6FF. The literals are split because a hex
    // escape takes in every hex digit that follows, so "\x80b" would be read as one escape.
    EXPECT_EQ(BK::FileHelper::TdrBytesToString(bytes("a\xF0\x9F\x8C\x80"
                                                     "b\xF0\x9F\x9B\xBF"
                                                     "c")),
              "abc");
    EXPECT_EQ(BK::FileHelper::TdrBytesToString(bytes("\xF0\x9F\x9C\x80")), "\xF0\x9F\x9C\x80")
        << "U+1F700 stays";
    EXPECT_EQ(BK::FileHelper::TdrBytesToString(bytes("中文")), "中文");
    // A byte that is not valid UTF-8 is replaced by U+FFFD (EF BF BD), and the text after it is
    // kept.
    EXPECT_EQ(BK::FileHelper::TdrBytesToString(bytes("a\xFF"
                                                     "b")),
              "a\xEF\xBF\xBD"
              "b");
}

TEST_F(FileHelperTest, StringToTdrBytesWritesFromTheStartAndRefusesOverflow) {
    // The filler shows which bytes were written: "ab" changes two and adds no terminator, and the
    // refused text changes none.
    std::vector<std::uint8_t> field(6, 'x');
    EXPECT_TRUE(BK::FileHelper::StringToTdrBytes(field, "ab"));
    EXPECT_EQ(std::string(field.begin(), field.end()), "abxxxx");
    EXPECT_FALSE(BK::FileHelper::StringToTdrBytes(field, "toolong"));
    EXPECT_EQ(std::string(field.begin(), field.end()), "abxxxx");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].message.find("]: [Brelko] StringToTdrBytes: 7 bytes do not fit in 6"),
              std::string::npos);
}

TEST(FileHelper, VisualLengthAndOrdinals) {
    // Counts display columns, not bytes: two letters and one wide character give 1 + 1 + 2 = 4. A
    // NUL ends the count, as the next check shows.
    EXPECT_EQ(BK::FileHelper::GetStringVisualLength("ab中"), 4);
    EXPECT_EQ(BK::FileHelper::GetStringVisualLength(std::string("ab\0cd", 5)), 2);
    EXPECT_EQ(BK::FileHelper::GetStringVisualLength("é"), 1);
    EXPECT_EQ(BK::FileHelper::GetStringVisualLength(""), 0);
    struct Case {
        int num;
        const char* text;
    };
    for (const Case& c : {Case{1, "1st"}, Case{22, "22nd"}, Case{3, "3rd"}, Case{104, "104th"}, Case{0, "0"},
                          Case{11, "11st"}, Case{-2, "-2th"}})
        EXPECT_EQ(BK::FileHelper::GetOrdinalStr(c.num), c.text) << c.num;
}

}  // namespace
