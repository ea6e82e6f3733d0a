#pragma once
// Derives the save store's key on a worker thread, so that no frame waits the tens of milliseconds
// PBKDF2 takes. The game begins it at start-up; the store's first encoded file takes the key, waiting
// only for what is left of the work, and derives it on the spot when nothing began it.
#include <string>

class SaveCipher;

class SaveKeyDerivation {
public:
    // Starts the worker for the current password setting; does nothing when a key is ready or being
    // derived, or when no password is set (the first encoded file then reports that).
    static void Begin();
    // The cipher for the password setting; throws SaveStoreError when none is set or the key cannot be
    // derived. Main thread.
    static const SaveCipher& Cipher();
};
