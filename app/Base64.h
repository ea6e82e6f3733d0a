/*
 * Encode packs three bytes into a 24-bit number and writes it as four 6-bit letters; Decode
 * reverses this and refuses whitespace, missing padding or a misplaced '='.
 */
#pragma once
// Base64 (RFC 4648, padded) for the binary files a recording carries on its text lines.
#include <optional>
#include <string>
#include <string_view>

namespace app::Base64 {

inline std::string Encode(std::string_view bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        // Without the unsigned char cast a byte of 128 or more could sign-extend and overwrite the
        // bits of the byte before it.
        if (n > 1) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (n > 2) v |= static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += n > 1 ? kAlphabet[(v >> 6) & 63] : '=';
        out += n > 2 ? kAlphabet[v & 63] : '=';
    }
    return out;
}

// Nothing when `text` is not padded base64.
inline std::optional<std::string> Decode(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        // Refuses a last group such as "TQ=x", where '=' stands third but a letter follows.
        if (pad == 1 && text[i + 2] == '=') return std::nullopt;
        unsigned v = 0;
        for (int k = 0; k < 4 - pad; ++k) {
            const int d = value(text[i + k]);
            if (d < 0) return std::nullopt;
            v = (v << 6) | static_cast<unsigned>(d);
        }
        // Moves a short last group up to where a full one has its bits: "TQ==" gives 19 * 64 + 16
        // = 1232, shifted left by 12, so the top byte is 77, 'M'. Bits below the last whole byte
        // are dropped: "TR==" also gives 'M'.
        v <<= 6 * pad;
        out += static_cast<char>((v >> 16) & 255);
        if (pad < 2) out += static_cast<char>((v >> 8) & 255);
        if (pad < 1) out += static_cast<char>(v & 255);
    }
    return out;
}

}  // namespace app::Base64
