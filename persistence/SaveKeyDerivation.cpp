#include "persistence/SaveKeyDerivation.h"

#ifndef HUEWAVE_CRYPTO_MBEDTLS
#include <openssl/crypto.h>
#endif

#include <future>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/assets/Settings.h"
#include "persistence/SaveCipher.h"
#include "persistence/SaveStore.h"

namespace {

struct State {
    std::mutex lock;
    std::unique_ptr<SaveCipher> cipher;
    std::future<std::unique_ptr<SaveCipher>> pending;  // the worker's result
    std::string pendingPassword;
};

State& S() {
    // OpenSSL first, so that its exit-time clean-up comes after the kept key is wiped. The worker
    // itself is ended by End() before the exit handlers: their order alone did not keep it safe.
#ifndef HUEWAVE_CRYPTO_MBEDTLS
    static const bool s_openssl = OPENSSL_init_crypto(0, nullptr) == 1;
    (void)s_openssl;
#endif
    static State s_state;
    return s_state;
}

std::string Password() {
    std::optional<std::string> password = engine::Settings::Get(SaveStore::kPasswordSetting);
    if (!password || password->empty())
        throw SaveStoreError(std::string("no save store password is set (setting ") +
                             SaveStore::kPasswordSetting + ")");
    return *password;
}

}  // namespace

void SaveKeyDerivation::Begin() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // The browser build has no threads: the key is derived when the first file needs it.
    return;
#endif
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.cipher || s.pending.valid()) return;
    std::optional<std::string> password = engine::Settings::Get(SaveStore::kPasswordSetting);
    if (!password || password->empty()) return;
    s.pendingPassword = *password;
    s.pending = std::async(std::launch::async, [password = *password] {
        auto cipher = std::make_unique<SaveCipher>(password);
        // The first encode of a process also seeds the random generator and looks the cipher up:
        // milliseconds more that the worker can take off the first save.
        cipher->Decode(cipher->Encode("{}"));
        return cipher;
    });
}

void SaveKeyDerivation::End() {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.pending.valid()) return;
    // get() releases the async state, whose destructor joins the worker thread: once this returns
    // nothing of this process is inside the crypto library on its behalf.
    std::unique_ptr<SaveCipher> derived;
    try {
        derived = s.pending.get();
    } catch (const std::exception&) {
    }
    // Kept for a later file in this process, when the password is still the one it was made for.
    std::optional<std::string> password = engine::Settings::Get(SaveStore::kPasswordSetting);
    if (!s.cipher && derived && password && *password == s.pendingPassword) s.cipher = std::move(derived);
    s.pendingPassword.clear();
}

const SaveCipher& SaveKeyDerivation::Cipher() {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.cipher) return *s.cipher;
    if (s.pending.valid()) {
        std::future<std::unique_ptr<SaveCipher>> pending = std::move(s.pending);
        std::string pendingPassword = std::move(s.pendingPassword);
        s.pendingPassword.clear();
        const std::string password = Password();
        // A key for a password the settings no longer hold is of no use; errors are derived again below.
        try {
            std::unique_ptr<SaveCipher> derived = pending.get();
            if (pendingPassword == password) s.cipher = std::move(derived);
        } catch (const std::exception&) {
        }
        if (s.cipher) return *s.cipher;
    }
    s.cipher = std::make_unique<SaveCipher>(Password());
    return *s.cipher;
}
