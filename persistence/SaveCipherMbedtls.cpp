// SaveCipher over mbedtls, for the browser build (OpenSSL is not built for WebAssembly here): the
// same PBKDF2-HMAC-SHA256 key and AES-256-GCM layout, so files move between the builds unchanged.
#include "persistence/SaveCipher.h"

#ifdef HUEWAVE_CRYPTO_MBEDTLS
#include <mbedtls/gcm.h>
#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>
#include <mbedtls/platform_util.h>
#include <unistd.h>

#include "persistence/SaveStoreError.h"

namespace {

// Must match SaveCipher.cpp: the salt is part of the file format.
constexpr std::string_view kSalt = "Huewave save store key v1";

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}
unsigned char* Bytes(std::string& s) {
    return reinterpret_cast<unsigned char*>(s.data());
}

// Owns one mbedtls GCM context with the key already set, so that Encode and Decode release it on
// each way out, thrown errors included.
class Gcm {
public:
    explicit Gcm(const std::array<unsigned char, 32>& key) {
        mbedtls_gcm_init(&m_ctx);
        if (mbedtls_gcm_setkey(&m_ctx, MBEDTLS_CIPHER_ID_AES, key.data(), 256) != 0) {
            // The destructor does not run for an object whose constructor throws, so the context
            // is freed here by hand.
            mbedtls_gcm_free(&m_ctx);
            throw SaveStoreError("cannot set up the cipher");
        }
    }
    ~Gcm() { mbedtls_gcm_free(&m_ctx); }
    mbedtls_gcm_context* get() { return &m_ctx; }

private:
    mbedtls_gcm_context m_ctx;
};

}  // namespace

SaveCipher::SaveCipher(std::string_view password) {
    if (password.empty()) throw SaveStoreError("the save store password is empty");
    mbedtls_md_context_t md;
    // Makes the later free valid even when the setup fails.
    mbedtls_md_init(&md);
    // The last setup argument, 1, asks for HMAC buffers, which PBKDF2 needs. A failed setup
    // becomes -1 and skips the derivation, so one check below covers both steps.
    const int rc =
        mbedtls_md_setup(&md, mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), 1) != 0
            ? -1
            : mbedtls_pkcs5_pbkdf2_hmac(&md, Bytes(password), password.size(), Bytes(kSalt), kSalt.size(),
                                        kIterations, static_cast<std::uint32_t>(m_key.size()), m_key.data());
    // Freed before the result is looked at, so the throw leaks nothing.
    mbedtls_md_free(&md);
    if (rc != 0) throw SaveStoreError("cannot derive the save store key");
}

SaveCipher::~SaveCipher() {
    // Wipes the key in a way the optimiser may not drop as a dead store.
    mbedtls_platform_zeroize(m_key.data(), m_key.size());
}

std::string SaveCipher::Encode(std::string_view plain) const {
    std::string out = NewFile(plain.size());
    // The nonce's place in the header is offset 5; getentropy writes its 12 bytes straight into
    // the file buffer.
    unsigned char* nonce = Bytes(out) + kMagic.size() + 1;
    // The browser's crypto.getRandomValues under the C library's getentropy.
    if (getentropy(nonce, kNonceSize) != 0) throw SaveStoreError("no random bytes for the nonce");
    Gcm gcm(m_key);
    // One call does what the OpenSSL build does in steps: it authenticates the first 5 bytes,
    // encrypts `plain` to offset 17 and writes the tag behind the ciphertext. With 100 plain bytes
    // the tag starts at 117.
    if (mbedtls_gcm_crypt_and_tag(gcm.get(), MBEDTLS_GCM_ENCRYPT, plain.size(), nonce, kNonceSize, Bytes(out),
                                  kMagic.size() + 1, Bytes(plain), Bytes(out) + kHeaderSize, kTagSize,
                                  Bytes(out) + kHeaderSize + plain.size()) != 0)
        throw SaveStoreError("encryption failed");
    return out;
}

std::string SaveCipher::Decode(std::string_view file) const {
    const Frame f = Split(file);
    const std::string_view nonce = f.nonce, body = f.body;
    const std::string_view tag = f.tag;
    std::string plain(body.size(), '\0');
    Gcm gcm(m_key);
    // The associated data is the start of `file` itself, so a changed magic or version byte would
    // break the tag as well. The code is kept to tell a tag mismatch from other cipher errors.
    const int rc =
        mbedtls_gcm_auth_decrypt(gcm.get(), body.size(), Bytes(nonce), kNonceSize, Bytes(file),
                                 kMagic.size() + 1, Bytes(tag), kTagSize, Bytes(body), Bytes(plain));
    // Nothing decrypted is used unless the tag matches.
    if (rc == MBEDTLS_ERR_GCM_AUTH_FAILED)
        throw SaveStoreError(
            "the save file failed its integrity check (corrupted, edited or another password)");
    if (rc != 0) throw SaveStoreError("decryption failed");
    return plain;
}
#endif
