/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 answers a malformed sequence with
 * U+FFFD and moves on by one byte, so it always advances and picks up valid text right after the
 * damage; AppendUtf8 writes the same replacement for values that UTF-8 cannot carry.
 * CodepointCount counts what the decoder yields, replacements included, while PopLastCodepoint
 * goes by byte patterns alone.
 */
#include "engine/ui/Utf8.h"

namespace engine::ui {

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // A sequence cut off by the end of the string is malformed.
            if (i + k >= s.size()) {
                ok = false;
                break;
            }
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // The minimum per length refuses overlong forms: C0 80 decodes to 0, below the 0x80 that
        // two bytes must reach. Surrogates and values above 0x10FFFF are refused too.
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so E2 followed by 41 yields U+FFFD and then the
            // letter A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // 0xE9 becomes C3 A9: the top bits go in the lead byte, the low six in the continuation
        // byte.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void PopLastCodepoint(std::string& s) {
    if (s.empty()) return;
    size_t i = s.size() - 1;
    // Step back over continuation bytes to the lead byte, at most three of them.
    int steps = 0;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80 && steps < 3) {
        --i;
        ++steps;
    }
    // Removes everything from the byte found to the end of the string.
    s.erase(i);
}

size_t CodepointCount(const std::string& s) {
    return DecodeUtf8(s).size();
}

}  // namespace engine::ui
