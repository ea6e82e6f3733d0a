// The encoded file's framing, the same whichever crypto library does the cipher.
#include "persistence/SaveCipher.h"
#include "persistence/SaveStoreError.h"

bool SaveCipher::LooksEncoded(std::string_view file) {
    // substr clamps to the text's length, so a shorter or empty text compares unequal instead of
    // throwing.
    return file.substr(0, kMagic.size()) == kMagic;
}

SaveCipher::Frame SaveCipher::Split(std::string_view file) {
    // The minimum is 17 + 16 = 33 bytes, an empty body. Checking it first keeps the index and
    // subtraction below in range.
    if (file.size() < kHeaderSize + kTagSize)
        throw SaveStoreError("the file is " + std::to_string(file.size()) +
                             " bytes, too short for a save file");
    if (!LooksEncoded(file)) throw SaveStoreError("the file is not an encoded save file");
    const auto version = static_cast<std::uint8_t>(file[kMagic.size()]);
    if (version != kVersion)
        throw SaveStoreError("save file version " + std::to_string(version) + " is not supported");
    // Views into `file`, valid only while its bytes live.
    return {file.substr(kMagic.size() + 1, kNonceSize),
            file.substr(kHeaderSize, file.size() - kHeaderSize - kTagSize),
            file.substr(file.size() - kTagSize)};
}

std::string SaveCipher::NewFile(std::size_t plainSize) {
    // Nonce, ciphertext and tag stay zero until Encode overwrites them.
    std::string out(kHeaderSize + plainSize + kTagSize, '\0');
    out.replace(0, kMagic.size(), kMagic);
    out[kMagic.size()] = static_cast<char>(kVersion);
    return out;
}
