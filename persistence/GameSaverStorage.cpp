#include "persistence/GameSaverStorage.h"

#include "engine/storage/SafeFile.h"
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

bool GameSaverStorage::WriteCopy(const std::string& identifier, const ObjPlayer& record, const char* okLine,
                                 const char* failLine, std::string* error) {
    try {
        // The player's progress may still be in a copy this build could not read (a changed
        // password, a damaged disk): it is kept beside, not replaced by a fresh record.
        if (m_unreadable.count(identifier) && SaveStore::Exists(identifier)) {
            const std::string path = SaveStore::PathOf(identifier);
            std::string aside, why;
            if (!engine::SafeFile::MoveAside(path, &aside, &why))
                throw SaveStoreError(
                    "the unreadable copy cannot be moved aside, so it is not written over: " + why);
            BK::Debugger::LogError("[Brelko] unreadable save copy {0} moved aside to {1}", path, aside);
        }
        m_unreadable.erase(identifier);
        SaveStore::Save(identifier, record);
        BK::Debugger::LogDebug(okLine);
        return true;
    } catch (const std::exception& e) {
        BK::Debugger::LogError(failLine, e);
        if (error) *error = e.what();
        return false;
    }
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
    ObjPlayer record;
    SaveCopy source = SaveCopy::New;
    m_unreadable.clear();
    if (auto main = LoadCopy(GameSaverConstant::g_identifier, "[Brelko] 加载主存档失败:{0}", m_unreadable)) {
        BK::Debugger::LogDebug("[Brelko] 加载主存档成功");
        record = std::move(*main);
        source = SaveCopy::Main;
    } else if (auto backUp = LoadCopy(GameSaverConstant::g_identifierBackUp, "[Brelko] 加载备份存档失败:{0}",
                                      m_unreadable)) {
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
    // The backup keeps the last state written to both copies, so it is only touched after the main.
    std::string why;
    if (!WriteCopy(GameSaverConstant::g_identifier, *objPlayer, "[Brelko] 保存主存档成功",
                   "[Brelko] 保存主存档失败!!!!:{0}", &why)) {
        if (error) *error = "the main copy was not written (" + why + "); the backup was left as it was";
        return false;
    }
    if (!WriteCopy(GameSaverConstant::g_identifierBackUp, *objPlayer, "[Brelko] 保存备份存档成功",
                   "[Brelko] 保存备份存档失败!!!!:{0}", &why)) {
        if (error) *error = "the main copy was written but the backup was not (" + why + ")";
        return false;
    }
    return true;
}

std::string GameSaverStorage::GetSaveDataPath() const {
    return SaveStore::BaseFolder() + "/" + GameSaverConstant::g_identifier;
}
