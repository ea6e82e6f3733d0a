/*
 * Hashes, measures and deletes files, and converts text to and from fixed-size byte fields. The
 * file calls share one check that turns an empty path, a missing file or a directory into an early
 * return, and they use the error-code forms of the filesystem calls, so a failure becomes an empty
 * text, a 0 or a log line. Hashing streams the file through a small wrapper with the same three
 * calls for either crypto library, used in the order Begin, Update, Finish.
 */
#include "foundation/FileHelper.h"

#ifdef HUEWAVE_CRYPTO_MBEDTLS
#include <mbedtls/md5.h>
#else
#include <openssl/evp.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <system_error>

#include "foundation/Debugger.h"
#include "foundation/Format.h"

namespace BK {

namespace fs = std::filesystem;

namespace {

// Anything that exists and is not a directory counts, and links are followed. The error-code
// overloads keep an unreadable path from throwing.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec) && !fs::is_directory(path, ec);
}

// The emoji pattern over UTF-8: U+1F300 to U+1F6FF are F0 9F 8C 80 to F0 9F 9B BF.
const std::regex& EmojiPattern() {
    // Built once on first use, because compiling a regex on each call would be slow.
    static const std::regex pattern("\xF0\x9F[\x8C-\x9B][\x80-\xBF]");
    return pattern;
}

// Copies well-formed UTF-8 sequences and replaces each malformed one with U+FFFD.
std::string SanitiseUtf8(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        // The lead byte gives the sequence length; 0 marks a stray continuation byte or a byte
        // that cannot start a sequence.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len > 0 && i + len <= in.size();
        for (size_t k = 1; ok && k < len; ++k)
            ok = (static_cast<unsigned char>(in[i + k]) & 0xC0) == 0x80;
        if (ok && len > 1) {
            // The mask keeps the payload bits of the lead byte: E4 BD A0 has length 3, so E4 & 0F
            // = 4, and the two further bytes bring it to U+4F60.
            char32_t cp = c & (0x7F >> len);
            for (size_t k = 1; k < len; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(in[i + k]) & 0x3F);
            // Smallest code point allowed per length. It rejects overlong forms such as C0 80,
            // which decodes to 0, below 0x80.
            static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            ok = cp >= kMin[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (ok) {
            out.append(in.substr(i, len));
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Advances one byte only, so a valid character right after a broken lead byte is still
            // found.
            ++i;
        }
    }
    return out;
}

// MD5 over the crypto library of the build: OpenSSL natively, mbedtls in the browser.
class Md5 {
public:
#ifdef HUEWAVE_CRYPTO_MBEDTLS
    Md5() {
        mbedtls_md5_init(&m_ctx);
    }
    ~Md5() {
        mbedtls_md5_free(&m_ctx);
    }
    bool Begin() {
        return mbedtls_md5_starts_ret(&m_ctx) == 0;
    }
    void Update(const unsigned char* data, size_t n) {
        mbedtls_md5_update_ret(&m_ctx, data, n);
    }
    std::string Finish() {
        unsigned char digest[16];
        mbedtls_md5_finish_ret(&m_ctx, digest);
        return std::string(reinterpret_cast<char*>(digest), sizeof digest);
    }

private:
    mbedtls_md5_context m_ctx;
#else
    // Must succeed before Update or Finish, which use the context without a null check.
    bool Begin() {
        return m_ctx && EVP_DigestInit_ex(m_ctx.get(), EVP_md5(), nullptr) == 1;
    }
    void Update(const unsigned char* data, size_t n) {
        EVP_DigestUpdate(m_ctx.get(), data, n);
    }
    std::string Finish() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(m_ctx.get(), digest, &length);
        return std::string(reinterpret_cast<char*>(digest), length);
    }

private:
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> m_ctx{EVP_MD_CTX_new(), EVP_MD_CTX_free};
#endif
};

}  // namespace

std::string FileHelper::MD5Hash(const std::string& path) {
    if (!IsFile(path)) return "";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        Debugger::LogError("File is Error: {0} {1}", path, std::system_error(errno, std::generic_category()));
        return "";
    }
    Md5 md5;
    if (!md5.Begin()) {
        Debugger::LogError("File is Error: {0} {1}", path, "the MD5 digest is unavailable");
        return "";
    }
    unsigned char buffer[64 * 1024];
    size_t n;
    // A count of 0 means end of file or a read error; ferror below tells them apart.
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        md5.Update(buffer, n);
    if (std::ferror(file.get())) {
        Debugger::LogError("File is Error: {0} {1}", path, std::system_error(errno, std::generic_category()));
        return "";
    }
    std::string hex;
    // X2 pads each byte to two digits, so 0x0A gives "0A" and the length stays 32.
    for (unsigned char byte : md5.Finish())
        hex += Format("{0:X2}", byte);
    return hex;
}

std::string FileHelper::TdrBytesToString(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return "";
    std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A field filled to its last byte has no NUL; find then gives npos and substr keeps
    // everything.
    raw = raw.substr(0, raw.find('\0'));
    // Repair comes before emoji removal: removing first could join stray bytes on both sides of an
    // emoji into a new character.
    return std::regex_replace(SanitiseUtf8(raw), EmojiPattern(), "");
}

bool FileHelper::StringToTdrBytes(std::span<std::uint8_t> bytes, const std::string& str) {
    if (bytes.empty()) return false;
    // An exact fit is accepted, since no terminator is stored. After a shorter text the old bytes
    // remain, so the array must be zeroed beforehand if TdrBytesToString is to stop at its end.
    if (str.size() > bytes.size()) {
        Debugger::LogError("[Brelko] StringToTdrBytes: {0} bytes do not fit in {1}", str.size(),
                           bytes.size());
        return false;
    }
    std::memcpy(bytes.data(), str.data(), str.size());
    return true;
}

// Only lead bytes are weighed, so "aé你" gives 1 + 1 + 2 = 4.
int FileHelper::GetStringVisualLength(const std::string& str) {
    int length = 0;
    for (size_t i = 0; i < str.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(str[i]);
        if (c == 0) break;
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        if (c < 0x80)
            length += 1;
        else if (c < 0xC4)
            length += 1;  // U+0080..U+00FF are two bytes starting C2/C3
        else if (c < 0xF0)
            length += 2;
        else
            length += 4;  // a surrogate pair: two wide units
    }
    return length;
}

std::int64_t FileHelper::GetFileSize(const std::string& path) {
    if (!IsFile(path)) return 0;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // 0 also covers a file that vanished after the check, so it does not prove that the file is
    // empty.
    return ec ? 0 : static_cast<std::int64_t>(size);
}

void FileHelper::DeleteFile(const std::string& path) {
    if (!IsFile(path)) return;
    std::error_code ec;
    // remove gives false without an error when the file is already gone, which counts as deleted
    // here.
    if (!fs::remove(path, ec) && ec) {
        Debugger::LogError("[Brelko] DeleteFile {0} failed: {1}", path, ec.message());
        return;
    }
    Debugger::LogDebug("[Brelko] 删除文件:{0}", path);
}

std::string FileHelper::GetOrdinalStr(int num) {
    if (num == 0) return "0";
    const char* suffix = "th";
    switch (num % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
    }
    return Format("{0}{1}", num, suffix);
}

}  // namespace BK
