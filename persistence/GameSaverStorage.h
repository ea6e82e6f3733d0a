#pragma once
// The file side of saving: configures the save store, loads the main copy else the backup else a
// new record, and saves to the main copy and then the backup. Called by GameSaver only (and the
// save CLI); every store failure is caught here and logged.
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "foundation/Singleton.h"
#include "persistence/ObjPlayer.h"

// Which copy a load came from.
enum class SaveCopy { Main, BackUp, New };

class GameSaverStorage : public BK::Singleton<GameSaverStorage> {
public:
    // ok, and the reason when not
    using SaveDone = std::function<void(bool, const std::string&)>;

    void Init();
    // Never fails: a fresh record when neither copy can be loaded. `from` says which one it was.
    // Saves still queued are written first.
    ObjPlayer Load(SaveCopy* from = nullptr);
    // Writes the main copy, then the backup; a failed main write leaves the backup as it was.
    // False (with the reason in `error`) when either write failed or there was no record. A copy
    // that Load could not read is moved aside first, never written over. Waits for the files to be
    // durable, after any save still queued.
    bool Save(const ObjPlayer* objPlayer, std::string* error = nullptr);
    // The same save with the file work on the writer thread (engine::WriteQueue): the record is
    // encoded now, so later changes to it do not reach this save. The result lines are logged and
    // `done` is called on the main thread once both copies are durable or the save failed; with no
    // record, at once. False only when nothing was queued.
    bool SaveQueued(const ObjPlayer* objPlayer, SaveDone done = {});
    std::string GetSaveDataPath() const;

private:
    struct SaveJob;
    // Identifiers whose file existed at Load and could not be read (corrupt, or another password).
    // Load fills it on the main thread; the writer thread takes names out as it moves copies aside.
    // Shared with the queued jobs, which may outlive this object in a test's world reset.
    struct Unreadable {
        std::mutex mutex;
        std::set<std::string> names;
    };
    std::shared_ptr<SaveJob> Prepare(const ObjPlayer& record);
    static void Run(SaveJob& job);
    static bool Report(const SaveJob& job, std::string* error);

    std::shared_ptr<Unreadable> m_unreadable = std::make_shared<Unreadable>();
};
