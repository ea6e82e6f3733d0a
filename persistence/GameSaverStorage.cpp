#include "persistence/GameSaverStorage.h"

#include "engine/storage/SafeFile.h"
#include "engine/storage/WriteQueue.h"
#include "foundation/Debugger.h"
#include "foundation/FileHelper.h"
#include "persistence/GameSaverConstant.h"
#include "persistence/SaveRecordJson.h"
#include "persistence/SaveStore.h"

namespace {

// Loads one copy: a record, none when absent, or none after logging the error under `failLine`
// and noting the copy as unreadable.
std::optional<ObjPlayer> LoadCopy(const std::string& identifier, const char* failLine,
                                  std::set<std::string>& unreadable) {
    try {
        return SaveStore::Load<ObjPlayer>(identifier);
    } catch (const std::exception& e) {
        BK::Debugger::LogError(failLine, e);
        unreadable.insert(identifier);
        return std::nullopt;
    }
}

}  // namespace

struct GameSaverStorage::SaveJob {
    // One copy: encoded on the main thread, written wherever the save runs (no logging there), and
    // reported on the main thread.
    struct Copy {
        Copy(std::string id, const char* ok, const char* fail)
            : identifier(std::move(id)), okLine(ok), failLine(fail) {}
        std::string identifier;
        const char* okLine;
        const char* failLine;
        std::string path, bytes;
        bool prepared = false;  // false: encoding failed, `error` says why (the store logged it)
        bool attempted = false;
        bool ok = false;
        bool storeFailed = false;  // the file write itself failed; the store's line is logged at Report
        std::string error, movedAside;
    };
    std::shared_ptr<Unreadable> unreadable;
    // The backup keeps the last state written to both copies, so it is only touched after the main.
    Copy copies[2] = {
        {GameSaverConstant::g_identifier, "[Brelko] 保存主存档成功", "[Brelko] 保存主存档失败!!!!:{0}"},
        {GameSaverConstant::g_identifierBackUp, "[Brelko] 保存备份存档成功",
         "[Brelko] 保存备份存档失败!!!!:{0}"}};
};

std::shared_ptr<GameSaverStorage::SaveJob> GameSaverStorage::Prepare(const ObjPlayer& record) {
    auto job = std::make_shared<SaveJob>();
    job->unreadable = m_unreadable;
    for (SaveJob::Copy& copy : job->copies) {
        try {
            copy.path = SaveStore::PathOf(copy.identifier);
            copy.bytes = SaveStore::EncodeRecord(copy.identifier, record);
            copy.prepared = true;
        } catch (const std::exception& e) {
            copy.error = e.what();
        }
    }
    return job;
}

void GameSaverStorage::Run(SaveJob& job) {
    for (SaveJob::Copy& copy : job.copies) {
        copy.attempted = true;
        if (!copy.prepared) return;
        {
            // The player's progress may still be in a copy this build could not read (a changed
            // password, a damaged disk): it is kept beside, not replaced by a fresh record. A folder
            // or pipe in the copy's place goes aside too, or no save could ever be written there.
            Unreadable& unreadable = *job.unreadable;
            std::lock_guard lock(unreadable.mutex);
            if (unreadable.names.count(copy.identifier) && engine::SafeFile::EntryExists(copy.path)) {
                std::string why;
                if (!engine::SafeFile::MoveAside(copy.path, &copy.movedAside, &why)) {
                    copy.error =
                        "the unreadable copy cannot be moved aside, so it is not written over: " + why;
                    return;
                }
            }
            unreadable.names.erase(copy.identifier);
        }
        std::string why;
        if (!engine::SafeFile::Write(copy.path, copy.bytes, &why)) {
            copy.error = SaveStore::FailureText(copy.identifier, why);
            copy.storeFailed = true;
            return;
        }
        copy.ok = true;
    }
}

bool GameSaverStorage::Report(const SaveJob& job, std::string* error) {
    for (const SaveJob::Copy& copy : job.copies) {
        if (!copy.attempted) break;
        if (!copy.movedAside.empty())
            BK::Debugger::LogError("[Brelko] unreadable save copy {0} moved aside to {1}", copy.path,
                                   copy.movedAside);
        if (copy.ok) {
            BK::Debugger::LogDebug(copy.okLine);
            continue;
        }
        if (copy.storeFailed) SaveStore::ReportFailure(copy.error);
        BK::Debugger::LogError(copy.failLine, SaveStoreError(copy.error));
        if (error) {
            *error = &copy == &job.copies[0]
                         ? "the main copy was not written (" + copy.error + "); the backup was left as it was"
                         : "the main copy was written but the backup was not (" + copy.error + ")";
        }
        return false;
    }
    return true;
}

void GameSaverStorage::Init() {
    BK::Debugger::LogDebug("[Brelko] 开始初始化存档数据，保存存档路径为:{0}", GetSaveDataPath());
    SaveStore::Configure({.reportErrors = true, .encrypt = true, .baseFolder = ""});
    BK::Debugger::LogDebug("[Brelko] 初始化存档数据完成，保存存档路径为:{0}", GetSaveDataPath());
}

ObjPlayer GameSaverStorage::Load(SaveCopy* from) {
    if (!GameSaverConstant::m_oldSaveDataName.empty()) {
        BK::Debugger::LogDebug("[Brelko] 开始删除旧存档......");
        for (const std::string& name : GameSaverConstant::m_oldSaveDataName) {
            BK::FileHelper::DeleteFile(SaveStore::BaseFolder() + "/" + name);
            BK::FileHelper::DeleteFile(SaveStore::BaseFolder() + "/" + name + "_backup");
        }
        BK::Debugger::LogDebug("[Brelko] 删除旧存档结束.");
    }
    BK::Debugger::LogDebug("[Brelko] 开始加载存档......");
    // A save still on its way to the disk would otherwise be read half-way or moved aside.
    engine::WriteQueue::Flush();
    ObjPlayer record;
    SaveCopy source = SaveCopy::New;
    std::lock_guard lock(m_unreadable->mutex);
    std::set<std::string>& unreadable = m_unreadable->names;
    unreadable.clear();
    if (auto main = LoadCopy(GameSaverConstant::g_identifier, "[Brelko] 加载主存档失败:{0}", unreadable)) {
        BK::Debugger::LogDebug("[Brelko] 加载主存档成功");
        record = std::move(*main);
        source = SaveCopy::Main;
    } else if (auto backUp = LoadCopy(GameSaverConstant::g_identifierBackUp, "[Brelko] 加载备份存档失败:{0}",
                                      unreadable)) {
        BK::Debugger::LogDebug("[Brelko] 加载备份存档成功");
        record = std::move(*backUp);
        source = SaveCopy::BackUp;
    } else {
        BK::Debugger::LogDebug("[Brelko] 没有存档，创建一份新的存档");
    }
    BK::Debugger::LogDebug("[Brelko] 加载存档结束.");
    if (from) *from = source;
    return record;
}

bool GameSaverStorage::Save(const ObjPlayer* objPlayer, std::string* error) {
    BK::Debugger::LogDebug("[Brelko] 开始保存存档......");
    if (!objPlayer) {
        BK::Debugger::LogError("[Brelko] 保存存档失败:objPlayer为空，objPlayer == null:{0}", true);
        if (error) *error = "there is no record to save";
        return false;
    }
    std::shared_ptr<SaveJob> job = Prepare(*objPlayer);
    // Queued saves hold older states: they land first, so this one is the last word.
    engine::WriteQueue::Flush();
    Run(*job);
    return Report(*job, error);
}

bool GameSaverStorage::SaveQueued(const ObjPlayer* objPlayer, SaveDone done) {
    BK::Debugger::LogDebug("[Brelko] 开始保存存档......");
    if (!objPlayer) {
        BK::Debugger::LogError("[Brelko] 保存存档失败:objPlayer为空，objPlayer == null:{0}", true);
        if (done) done(false, "there is no record to save");
        return false;
    }
    std::shared_ptr<SaveJob> job = Prepare(*objPlayer);
    engine::WriteQueue::Post([job] { Run(*job); },
                             [job, done = std::move(done)] {
                                 std::string error;
                                 const bool ok = Report(*job, &error);
                                 if (done) done(ok, error);
                             });
    return true;
}

std::string GameSaverStorage::GetSaveDataPath() const {
    return SaveStore::BaseFolder() + "/" + GameSaverConstant::g_identifier;
}
