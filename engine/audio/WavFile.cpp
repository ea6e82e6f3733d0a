/*
 * Decodes WAV bytes held in memory to float samples, and streams 16-bit PCM to WAV files. Decode
 * walks the RIFF chunks, has ReadFormat check the format chunk, then converts the first data chunk
 * with SampleAt. WavWriter works in the order Open, Write, Close: Open writes a header with zero
 * lengths, Write appends samples and counts frames, and Close goes back to fill in the lengths.
 */
#include "engine/audio/WavFile.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Building the value from bytes works at any alignment, and chunk fields need not be aligned in
// the buffer.
uint32_t U32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
    return uint16_t(p[0] | p[1] << 8);
}

void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Accepts only layouts that SampleAt can read, and otherwise returns false with the reason. `f`
// may be partly filled by then, so it is usable only after true.
bool ReadFormat(const unsigned char* p, uint32_t size, Format& f, std::string& error) {
    if (size < 16) {
        error = "its format chunk is " + std::to_string(size) + " bytes, shorter than 16";
        return false;
    }
    f.tag = U16(p);
    f.channels = U16(p + 2);
    // The rate stays unsigned until it has passed the range check, so a huge value is reported as
    // it stands rather than as a negative int.
    const uint32_t rate = U32(p + 4);
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.tag == kFormatExtensible) {
        if (size < 40) {
            error = "its extensible format chunk is " + std::to_string(size) + " bytes, shorter than 40";
            return false;
        }
        f.tag = U16(p + 24);  // the first two bytes of the sub-format GUID name the format
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
        error = "its sample format " + std::to_string(f.tag) + " is neither PCM (1) nor float (3)";
        return false;
    }
    if (f.channels < 1 || f.channels > 2) {
        error = "it has " + std::to_string(f.channels) + " channels; 1 or 2 are played";
        return false;
    }
    if (rate < uint32_t(WavFile::kMinRate) || rate > uint32_t(WavFile::kMaxRate)) {
        error = "its sample rate " + std::to_string(rate) + " Hz is outside " +
                std::to_string(WavFile::kMinRate) + ".." + std::to_string(WavFile::kMaxRate);
        return false;
    }
    f.rate = static_cast<int>(rate);
    const bool bitsOk =
        f.tag == kFormatFloat ? f.bits == 32 : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    if (!bitsOk) {
        error = "its " + std::to_string(f.bits) + "-bit " + (f.tag == kFormatFloat ? "float" : "PCM") +
                " samples are not a size this decoder reads";
        return false;
    }
    // Stereo 16-bit must give 2 * 16 / 8 = 4. This guarantees Decode a non-zero divisor and
    // samples packed without gaps, which its fixed step per sample relies on.
    if (f.blockAlign != f.channels * f.bits / 8) {
        error = "its block size " + std::to_string(f.blockAlign) + " does not match " +
                std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits";
        return false;
    }
    return true;
}

// Integer samples are divided by half their range, so the lowest value gives exactly -1 and the
// highest falls just short of 1. Float samples are clamped to -1..1, infinities included.
float SampleAt(const unsigned char* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        float v;
        std::memcpy(&v, p, 4);
        if (!(v == v)) return 0;  // NaN plays as silence
        return v > 1 ? 1 : (v < -1 ? -1 : v);
    }
    switch (f.bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives 127/128.
            return (int(p[0]) - 128) / 128.0f;
        case 16:
            return int16_t(U16(p)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that shifting back down copies the
            // sign: FF FF FF becomes 0xFFFFFF00, then -1.
            const int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
            return v / 8388608.0f;
        }
        default:
            return static_cast<float>(int32_t(U32(p)) / 2147483648.0);
    }
}

}  // namespace

// `out` is touched only once a data chunk with a known format is found, so a failed decode leaves
// it as it was. Chunks of other kinds are skipped, and whatever follows the first data chunk is
// not read.
bool WavFile::Decode(std::string_view bytes, WavData& out, std::string& error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "it is not a RIFF/WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= size) {
        const unsigned char* chunk = data + at;
        const uint32_t chunkSize = U32(chunk + 4);
        const size_t body = at + 8;
        // The loop condition ensures body <= size, so the subtraction cannot wrap, whereas adding
        // the claimed size to an offset could where size_t is 32 bits.
        if (chunkSize > size - body) {
            error = "its '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' chunk claims " +
                    std::to_string(chunkSize) + " bytes where " + std::to_string(size - body) + " are left";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (!ReadFormat(data + body, chunkSize, format, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "its data chunk comes before any format chunk";
                return false;
            }
            // An incomplete last frame is dropped: 10 bytes at 4 bytes a frame give 2 frames.
            const size_t frames = chunkSize / size_t(format.blockAlign);
            out.sampleRate = format.rate;
            out.channels = format.channels;
            out.samples.resize(frames * size_t(format.channels));
            const size_t step = size_t(format.bits / 8);
            const unsigned char* p = data + body;
            for (float& s : out.samples) {
                s = SampleAt(p, format);
                p += step;
            }
            return true;
        }
        // Chunks are padded to an even length.
        at = body + chunkSize + (chunkSize & 1);
    }
    error = haveFormat ? "it has no data chunk" : "it has no format chunk";
    return false;
}

// Builds the 44-byte header for 16-bit PCM. The RIFF length counts what follows its own field, 36
// header bytes plus the data, so dataBytes must be at most 2^32 - 1 - 36 or it wraps. At 48000 Hz
// stereo the byte rate is 48000 * 2 * 2 = 192000.
std::string WavFile::Header16(int sampleRate, int channels, uint32_t dataBytes) {
    std::string h = "RIFF";
    Put32(h, 36 + dataBytes);
    h += "WAVEfmt ";
    Put32(h, 16);
    Put16(h, kFormatPcm);
    Put16(h, static_cast<uint16_t>(channels));
    Put32(h, static_cast<uint32_t>(sampleRate));
    Put32(h, static_cast<uint32_t>(sampleRate * channels * 2));
    Put16(h, static_cast<uint16_t>(channels * 2));
    Put16(h, 16);
    h += "data";
    Put32(h, dataBytes);
    return h;
}

// A failure while closing goes unreported here; call Close first to learn of it.
WavWriter::~WavWriter() {
    Close(nullptr);
}

// Closes any file still open and drops that file's errors. If the header cannot be written, the
// file stays open but marked as failed, so Write refuses until the next Open.
bool WavWriter::Open(const std::string& path, int sampleRate, int channels, std::string* error) {
    Close(nullptr);
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        if (error) *error = path + ": cannot write the audio file (" + std::strerror(errno) + ")";
        return false;
    }
    m_path = path;
    m_rate = sampleRate;
    m_channels = channels;
    m_frames = 0;
    m_failed = false;
    // Holds the header's place: its size does not depend on the data length, so Close can
    // overwrite it without touching the samples.
    const std::string header = WavFile::Header16(sampleRate, channels, 0);
    m_failed = std::fwrite(header.data(), 1, header.size(), m_file) != header.size();
    return !m_failed;
}

bool WavWriter::Write(const int16_t* samples, size_t frames) {
    if (!m_file || m_failed) return false;
    // Samples are written little-endian, as the format stores them.
    static_assert(std::endian::native == std::endian::little,
                  "WAV samples are written as they lie in memory");
    const size_t n = frames * size_t(m_channels);
    // A failure sticks. Frames of a short write are not counted, and later writes are refused, so
    // no samples land after a gap.
    m_failed = std::fwrite(samples, sizeof(int16_t), n, m_file) != n;
    if (!m_failed) m_frames += frames;
    return !m_failed;
}

// Returns true when nothing is open, so calling it twice is harmless.
bool WavWriter::Close(std::string* error) {
    if (!m_file) return true;
    // A WAV file holds at most 4 GiB of data; a longer run keeps its first 4 GiB counted.
    const uint64_t bytes = m_frames * uint64_t(m_channels) * 2;
    const uint32_t dataBytes = bytes > std::numeric_limits<uint32_t>::max() - 36
                                   ? std::numeric_limits<uint32_t>::max() - 36
                                   : static_cast<uint32_t>(bytes);
    const std::string header = WavFile::Header16(m_rate, m_channels, dataBytes);
    // After a failed write the header is not updated, so its lengths stay zero.
    bool ok = !m_failed && std::fseek(m_file, 0, SEEK_SET) == 0 &&
              std::fwrite(header.data(), 1, header.size(), m_file) == header.size();
    // fclose comes first in the condition so that the file is closed even after an earlier
    // failure. Its result counts because it flushes buffered samples, and a full disk may show
    // only then.
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    if (!ok && error) *error = m_path + ": the audio file could not be written whole";
    return ok;
}

}  // namespace engine
