// The WAV codec: what the sound tool writes and the recorder streams decodes back to the same
// samples; every malformed file is refused with a reason, never read past its end.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/WavFile.h"

namespace {

using engine::WavData;
using engine::WavFile;

// Writes the low byte first, so Le(0x4000, 2) gives the bytes 00 40. Bits above the asked width
// are dropped, which lets one helper make the 2, 3 and 4 byte fields and samples of every case
// below.
std::string Le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

// The size field counts the body alone. A body of odd length gets one zero byte after it that the
// size leaves out: "abc" is stored with size 3 but takes up 4 bytes, and a reader has to step over
// the fourth to find the next chunk.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string c = id + Le(uint32_t(body.size()), 4) + body;
    if (body.size() & 1) c.push_back('\0');
    return c;
}

// The body comes to 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes. A negative blockAlign asks for the matching
// frame size, such as 2 * 16 / 8 = 4 for 16-bit stereo; the malformed cases pass their own, so
// that the block size can disagree with the other fields or stay non-zero with 0 channels.
std::string Fmt(int tag, int channels, int rate, int bits, int blockAlign = -1) {
    if (blockAlign < 0) blockAlign = channels * bits / 8;
    return Chunk("fmt ", Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * blockAlign, 4) +
                             Le(blockAlign, 2) + Le(bits, 2));
}

// The RIFF size covers "WAVE" and the chunks, hence the 4, but not the 8 bytes of "RIFF" and the
// size itself.
std::string Riff(const std::string& chunks) {
    return "RIFF" + Le(uint32_t(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// Integer samples are divided by half their range. 8-bit ones are unsigned around 0x80, so 0xFF
// gives (255 - 128) / 128 and 0x00 gives -1; the wider ones are signed, so the 24-bit 0xC00000 is
// -4194304 / 8388608 = -0.5. In the float case 0x40000000 is 2.0 and comes back as 1.
TEST(WavFile, DecodesEverySampleFormatToTheSameScale) {
    const struct {
        const char* name;
        std::string file;
        std::vector<float> expected;
    } kCases[] = {
        {"8-bit",
         Riff(Fmt(1, 1, 8000, 8) + Chunk("data", std::string("\x80\xFF\x00", 3))),
         {0.0f, 127 / 128.0f, -1.0f}},
        {"16-bit stereo",
         Riff(Fmt(1, 2, 48000, 16) + Chunk("data", Le(0x4000, 2) + Le(0x8000, 2))),
         {0.5f, -1.0f}},
        {"24-bit", Riff(Fmt(1, 1, 44100, 24) + Chunk("data", Le(0xC00000, 3))), {-0.5f}},
        {"32-bit", Riff(Fmt(1, 1, 44100, 32) + Chunk("data", Le(0x40000000, 4))), {0.5f}},
        {"float, NaN as silence, clamped",
         Riff(Fmt(3, 1, 44100, 32) +
              Chunk("data", Le(0x3F000000, 4) + Le(0x7FC00000, 4) + Le(0x40000000, 4))),
         {0.5f, 0.0f, 1.0f}},
        {"chunks before fmt skipped, odd ones padded",
         Riff(Chunk("LIST", "abc") + Fmt(1, 1, 8000, 16) + Chunk("data", Le(0x2000, 2))),
         {0.25f}},
        {"a trailing half frame dropped",
         Riff(Fmt(1, 1, 8000, 16) + Chunk("data", Le(0x2000, 2) + "\x01")),
         {0.25f}},
    };
    for (const auto& c : kCases) {
        WavData wav;
        std::string error;
        ASSERT_TRUE(WavFile::Decode(c.file, wav, error)) << c.name << ": " << error;
        // Exact comparison works because each expected value is a fraction over a power of two
        // that a float holds exactly. It compares the lengths too, which is what shows that the
        // trailing half frame adds no sample.
        EXPECT_EQ(wav.samples, c.expected) << c.name;
    }
}

TEST(WavFile, RefusesMalformedFilesSayingWhatIsWrong) {
    // One silent 16-bit sample, well formed by itself, so that a refusal of a case using it comes
    // from the format chunk or from the order of the chunks.
    const std::string data = Chunk("data", Le(0, 2));
    const struct {
        std::string file;
        // A piece of the expected message, not all of it. The "claims 1000 bytes" case builds its
        // last chunk by hand, since Chunk can only write a true size.
        const char* says;
    } kCases[] = {
        {"", "not a RIFF/WAVE"},
        {"RIFF\x04\0\0\0AVI ", "not a RIFF/WAVE"},
        {Riff(data), "data chunk comes before any format chunk"},
        {Riff(Fmt(1, 1, 8000, 16)), "no data chunk"},
        {Riff(Chunk("LIST", "x")), "no format chunk"},
        {Riff(Fmt(1, 1, 8000, 16)) + "data" + Le(1000, 4) + "ab", "claims 1000 bytes where 2 are left"},
        {Riff(Chunk("fmt ", "short") + data), "shorter than 16"},
        {Riff(Fmt(2, 1, 8000, 4) + data), "neither PCM (1) nor float (3)"},
        {Riff(Fmt(1, 3, 8000, 16) + data), "3 channels"},
        {Riff(Fmt(1, 0, 8000, 16, 2) + data), "0 channels"},
        {Riff(Fmt(1, 1, 1000, 16) + data), "sample rate 1000 Hz"},
        {Riff(Fmt(1, 1, 8000, 12, 2) + data), "12-bit PCM"},
        {Riff(Fmt(3, 1, 8000, 16) + data), "16-bit float"},
        {Riff(Fmt(1, 2, 8000, 16, 2) + data), "block size 2"},
    };
    for (const auto& c : kCases) {
        WavData wav;
        std::string error;
        EXPECT_FALSE(WavFile::Decode(c.file, wav, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
    }
}

TEST(WavFile, WriterStreamsFramesAndTheHeaderCountsThemAtClose) {
    const std::string path = (std::filesystem::temp_directory_path() / "huewave_wavwriter_test.wav").string();
    engine::WavWriter out;
    std::string error;
    ASSERT_TRUE(out.Open(path, 48000, 2, &error)) << error;
    const int16_t first[] = {16384, -16384, 0, 32767};
    const int16_t second[] = {-32768, 1};
    // The count is in frames, not samples: 2 stereo frames take all four values of first, and the
    // next call takes one frame from second.
    ASSERT_TRUE(out.Write(first, 2));
    ASSERT_TRUE(out.Write(second, 1));
    // Closing has to come before the file is read back, because the header gets its frame count
    // only here.
    ASSERT_TRUE(out.Close(&error)) << error;

    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header make 44; 3 frames of
    // 2 channels at 2 bytes each make 12.
    EXPECT_EQ(bytes.size(), 44u + 12u);
    WavData wav;
    ASSERT_TRUE(WavFile::Decode(bytes, wav, error)) << error;
    EXPECT_EQ(wav.sampleRate, 48000);
    EXPECT_EQ(wav.channels, 2);
    // Both writes come back as one run, in order. Dividing by 32768 takes -32768 to exactly -1,
    // while the largest value, 32767, stays just below 1.
    EXPECT_EQ(wav.samples, (std::vector<float>{0.5f, -0.5f, 0, 32767 / 32768.0f, -1, 1 / 32768.0f}));
    std::remove(path.c_str());
}

TEST(WavFile, WriterNamesTheFileItCannotWrite) {
    engine::WavWriter out;
    std::string error;
    EXPECT_FALSE(out.Open("/nonexistent-folder/x.wav", 48000, 2, &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.wav"), std::string::npos) << error;
}

}  // namespace
