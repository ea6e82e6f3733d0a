/*
 * Turns a plain text into the framed save format with OpenSSL's AES-256-GCM, and back. The
 * constructor stretches the password into m_key, which Encode and Decode then only read. NewFile
 * lays out the buffer that Encode fills in place, and Split cuts a file into views for Decode. A
 * failing library call ends in a SaveStoreError, so no partial result is returned.
 */
#include "persistence/SaveCipher.h"

// The browser build's cipher is SaveCipherMbedtls.cpp: the same bytes over another library.
#ifndef HUEWAVE_CRYPTO_MBEDTLS
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "persistence/SaveStoreError.h"

namespace {

// The salt only has to keep this key apart from other uses of the same password; the password is
// the secret, so a fixed per-format salt lets the key be derived once per process.
constexpr std::string_view kSalt = "Huewave save store key v1";

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherCtx NewContext() {
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw SaveStoreError("cannot create a cipher context");
    return ctx;
}

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}
unsigned char* Bytes(std::string& s) {
    return reinterpret_cast<unsigned char*>(s.data());
}

}  // namespace

SaveCipher::SaveCipher(std::string_view password) {
    if (password.empty()) throw SaveStoreError("the save store password is empty");
    // The key depends on the password, kSalt and kIterations together: changing either constant
    // leaves existing files undecodable.
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Bytes(kSalt),
                          static_cast<int>(kSalt.size()), kIterations, EVP_sha256(),
                          static_cast<int>(m_key.size()), m_key.data()) != 1)
        throw SaveStoreError("cannot derive the save store key");
}

SaveCipher::~SaveCipher() {
    // A plain memset of memory about to die may be optimised away; this call is not.
    OPENSSL_cleanse(m_key.data(), m_key.size());
}

std::string SaveCipher::Encode(std::string_view plain) const {
    std::string out = NewFile(plain.size());
    // Offset 5, after the magic and version. GCM loses its protection when a nonce repeats under
    // one key, hence new random bytes per file.
    unsigned char* nonce = Bytes(out) + kMagic.size() + 1;
    if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1)
        throw SaveStoreError("no random bytes for the nonce");

    CipherCtx ctx = NewContext();
    int len = 0;
    // The nonce length must be set before the nonce is given. The update with a null output feeds
    // the 5 magic and version bytes as associated data. The tag exists only after the final call
    // and lands right behind the ciphertext: 2 plain bytes give 17 + 2 + 16 = 35.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, m_key.data(), nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, Bytes(out), static_cast<int>(kMagic.size() + 1)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), Bytes(out) + kHeaderSize, &len, Bytes(plain),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), Bytes(out) + kHeaderSize + len, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                            Bytes(out) + kHeaderSize + plain.size()) != 1)
        throw SaveStoreError("encryption failed");
    return out;
}

std::string SaveCipher::Decode(std::string_view file) const {
    const Frame f = Split(file);
    const std::string_view nonce = f.nonce, body = f.body;
    // A copy, because OpenSSL takes the tag through a non-const pointer.
    std::string tag(file.substr(file.size() - kTagSize));
    std::string plain(body.size(), '\0');

    CipherCtx ctx = NewContext();
    int len = 0;
    // Same order as in Encode, with the same 5 bytes as associated data; the expected tag must be
    // set before the final call compares it.
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, m_key.data(), Bytes(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, Bytes(file), static_cast<int>(kMagic.size() + 1)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), Bytes(plain), &len, Bytes(body), static_cast<int>(body.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) != 1)
        throw SaveStoreError("decryption failed");
    // The tag is checked here: nothing decrypted is used unless it matches.
    if (EVP_DecryptFinal_ex(ctx.get(), Bytes(plain) + len, &len) != 1)
        throw SaveStoreError(
            "the save file failed its integrity check (corrupted, edited or another password)");
    return plain;
}
#endif
