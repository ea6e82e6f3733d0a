#pragma once
// Derives the save store's key on a worker thread, so that no frame waits the tens of milliseconds
// PBKDF2 takes. The game begins it at start-up; the store's first encoded file takes the key, waiting
// only for what is left of the work, and derives it on the spot when nothing began it. The program ends
// the worker (End) on its way out, before the crypto library's exit-time clean-up can run.
#include <string>

class SaveCipher;

class SaveKeyDerivation {
public:
    // Starts the worker for the current password setting; does nothing when a key is ready or being
    // derived, or when no password is set (the first encoded file then reports that).
    static void Begin();
    // Waits for the worker and joins its thread (the key is kept for later files). Call it before
    // leaving main: a worker left to the exit handlers may still be inside the crypto library when
    // that library cleans up. Does nothing when no worker runs.
    static void End();
    // The cipher for the password setting; throws SaveStoreError when none is set or the key cannot be
    // derived. Main thread.
    static const SaveCipher& Cipher();
};
