#pragma once
// The save store's password-based encoder: AES-256-GCM with a key derived from the password by
// PBKDF2-HMAC-SHA256. Used by SaveStore; a truncated, corrupted or edited file fails to decode.
//
// File layout (version 1): "HWSV" | version byte | 12-byte nonce | ciphertext | 16-byte tag.
// The magic and version are authenticated as associated data.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class SaveCipher {
public:
    static constexpr std::string_view kMagic = "HWSV";
    static constexpr std::uint8_t kVersion = 1;
    static constexpr std::size_t kNonceSize = 12;  // bytes
    static constexpr std::size_t kTagSize = 16;    // bytes
    static constexpr std::size_t kHeaderSize = kMagic.size() + 1 + kNonceSize;
    static constexpr int kIterations = 100000;  // PBKDF2 rounds; fixed by the file version

    // Derives the key (the slow step); throws SaveStoreError for an empty password.
    explicit SaveCipher(std::string_view password);
    ~SaveCipher();
    SaveCipher(const SaveCipher&) = delete;
    SaveCipher& operator=(const SaveCipher&) = delete;

    // Encrypts `plain` under a fresh random nonce.
    std::string Encode(std::string_view plain) const;
    // Checks the header and the tag and returns the plain text; throws SaveStoreError saying what is wrong.
    std::string Decode(std::string_view file) const;

    // Quick test used before decoding: does the text start like an encoded file?
    static bool LooksEncoded(std::string_view file);

private:
    // The parts of an encoded file, after its size, magic and version are checked (SaveCipherFrame.cpp,
    // shared by both crypto libraries' builds); throws SaveStoreError saying what is wrong.
    struct Frame {
        std::string_view nonce, body, tag;
    };
    static Frame Split(std::string_view file);
    // A new file's header (magic, version) with room for the nonce, the ciphertext and the tag.
    static std::string NewFile(std::size_t plainSize);

    std::array<unsigned char, 32> m_key{};
};
