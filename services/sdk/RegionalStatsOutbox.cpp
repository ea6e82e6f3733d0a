/*
 * Turns each analytics call into one JSON record, operation name first, appended to an OutboxFile.
 * Accounts handed out by SetAccount share that OutboxFile, so their records join the same stream.
 * DeviceId also keeps state: it looks in the member, then the pending map, then the file on disk,
 * and otherwise makes an identifier and posts its write. The pending map is static, so instances
 * in one process share it.
 */
#include "services/sdk/RegionalStatsOutbox.h"

#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "engine/storage/SafeFile.h"
#include "engine/storage/WriteQueue.h"
#include "foundation/Debugger.h"
#include "services/sdk/AnyJson.h"
#include "services/sdk/SdkSettings.h"

namespace sdk {

using Json = nlohmann::ordered_json;

namespace {

// Identifiers queued for writing and not yet on the disk, by file: a second reader in this run
// gets the one that file is about to hold.
std::map<std::string, std::string>& PendingDeviceIds() {
    static std::map<std::string, std::string> pending;
    return pending;
}

class OutboxAccount : public IRegionalAccount {
public:
    OutboxAccount(std::shared_ptr<OutboxFile> outbox, std::string accountID)
        : m_outbox(std::move(outbox)), m_accountID(std::move(accountID)) {}

    void SetAccountType(RegionalAccountType type) override {
        Write("account.setAccountType", "accountType", ToString(type));
    }
    void SetAccountName(const std::string& name) override {
        Write("account.setAccountName", "accountName", name);
    }
    void SetAge(int age) override { Write("account.setAge", "age", age); }
    void SetLevel(int level) override { Write("account.setLevel", "level", level); }
    void SetGender(RegionalGender gender) override { Write("account.setGender", "gender", ToString(gender)); }
    void SetGameServer(const std::string& server) override {
        Write("account.setGameServer", "gameServer", server);
    }

private:
    // Every setter ends here, so a record carries the account and one changed property under its
    // own key. SetLevel(5) on account "a1" appends
    // {"op":"account.setLevel","accountId":"a1","level":5}; ordered_json keeps that key order.
    void Write(const char* op, const char* key, Json value) {
        m_outbox->Append(Json{{"op", op}, {"accountId", m_accountID}, {key, std::move(value)}});
    }
    // Shared ownership keeps the outbox alive for an account that outlives the RegionalStatsOutbox
    // that made it.
    std::shared_ptr<OutboxFile> m_outbox;
    std::string m_accountID;
};

std::string NewDeviceId() {
    std::random_device rd;
    // Two draws fill the upper and lower halves of the 64-bit seed; the cast comes first because
    // shifting a 32-bit unsigned value by 32 is undefined.
    std::mt19937_64 rng((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    static const char kHex[] = "0123456789ABCDEF";
    std::string id(32, '0');
    // Keeps the low four bits of each draw as one digit: a draw ending in hex 2B gives 11, thus
    // 'B'. The digits must stay uppercase, since DeviceId accepts a stored value only in the
    // UpperHex form.
    for (char& c : id)
        c = kHex[rng() & 15];
    return id;
}

}  // namespace

RegionalStatsOutbox::RegionalStatsOutbox() : m_outbox(std::make_shared<OutboxFile>(kRole)) {}

void RegionalStatsOutbox::Start(const std::string& appID, const std::string& channel) {
    m_outbox->Append(Json{{"op", "start"}, {"appId", SdkSettings::Redact(appID)}, {"channel", channel}});
}

std::string RegionalStatsOutbox::DeviceId() {
    // Recorded even when the answer is already held in m_deviceId.
    m_outbox->Append(Json{{"op", "deviceId"}});
    if (!m_deviceId.empty()) return m_deviceId;
    const std::string folder = OutboxFile::Folder();
    const std::string file = (std::filesystem::path(folder) / kDeviceIdFile).string();
    if (auto pending = PendingDeviceIds().find(file); pending != PendingDeviceIds().end()) {
        m_deviceId = pending->second;
        return m_deviceId;
    }
    // A stored text of another length or with lowercase digits counts as absent: a new identifier
    // is made and written to the same path. A 31-character text is therefore replaced.
    if (auto stored = engine::SafeFile::Read(file);
        stored && SdkSettings::HasForm(*stored, IdForm::UpperHex, 32)) {
        m_deviceId = *stored;
        return m_deviceId;
    }
    m_deviceId = NewDeviceId();
    // Written on the writer thread, so start-up does not wait for its fsyncs. Without the file the
    // identifier only lasts for this run; analytics still works.
    PendingDeviceIds()[file] = m_deviceId;
    // Both callables hold this string, so it outlives the return from DeviceId. Empty means
    // success: a good write clears it, and a failure that left no text gets a generic one so that
    // it is still logged.
    auto error = std::make_shared<std::string>();
    engine::WriteQueue::Post(
        [folder, file, id = m_deviceId, error] {
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            if (engine::SafeFile::Write(file, id, error.get()))
                error->clear();
            else if (error->empty())
                *error = "the write failed";
        },
        [file, error] {
            // The entry is dropped after a failure too; this object goes on answering from
            // m_deviceId.
            PendingDeviceIds().erase(file);
            if (!error->empty())
                BK::Debugger::LogError("[Brelko] Device identifier not stored in {0}: {1}", file, *error);
        });
    return m_deviceId;
}

std::shared_ptr<IRegionalAccount> RegionalStatsOutbox::SetAccount(const std::string& accountID) {
    m_outbox->Append(Json{{"op", "setAccount"}, {"accountId", accountID}});
    return std::make_shared<OutboxAccount>(m_outbox, accountID);
}

void RegionalStatsOutbox::CustomEvent(const std::string& eventID, const std::optional<EventParams>& params) {
    m_outbox->Append(Json{{"op", "customEvent"}, {"eventId", eventID}, {"params", ParamsToJson(params)}});
}

void RegionalStatsOutbox::ChargeRequest(const std::string& orderID, const std::string& iapID,
                                        double currencyAmount, const std::string& currencyType,
                                        double virtualCurrencyAmount, const std::string& paymentType) {
    m_outbox->Append(Json{{"op", "chargeRequest"},
                          {"orderId", orderID},
                          {"iapId", iapID},
                          {"currencyAmount", currencyAmount},
                          {"currencyType", currencyType},
                          {"virtualCurrencyAmount", virtualCurrencyAmount},
                          {"paymentType", paymentType}});
}

// Carries the order ID alone, so amounts and currency have to be taken from the chargeRequest
// record with the same orderId.
void RegionalStatsOutbox::ChargeSuccess(const std::string& orderID) {
    m_outbox->Append(Json{{"op", "chargeSuccess"}, {"orderId", orderID}});
}

void RegionalStatsOutbox::Reward(double virtualCurrencyAmount, const std::string& reason) {
    m_outbox->Append(
        Json{{"op", "reward"}, {"virtualCurrencyAmount", virtualCurrencyAmount}, {"reason", reason}});
}

void RegionalStatsOutbox::ItemPurchase(const std::string& item, int itemNumber,
                                       double priceInVirtualCurrency) {
    m_outbox->Append(Json{{"op", "itemPurchase"},
                          {"item", item},
                          {"itemNumber", itemNumber},
                          {"priceInVirtualCurrency", priceInVirtualCurrency}});
}

void RegionalStatsOutbox::ItemUse(const std::string& item, int itemNumber) {
    m_outbox->Append(Json{{"op", "itemUse"}, {"item", item}, {"itemNumber", itemNumber}});
}

void RegionalStatsOutbox::MissionBegin(const std::string& missionID) {
    m_outbox->Append(Json{{"op", "missionBegin"}, {"missionId", missionID}});
}

void RegionalStatsOutbox::MissionCompleted(const std::string& missionID) {
    m_outbox->Append(Json{{"op", "missionCompleted"}, {"missionId", missionID}});
}

void RegionalStatsOutbox::MissionFailed(const std::string& missionID, const std::string& cause) {
    m_outbox->Append(Json{{"op", "missionFailed"}, {"missionId", missionID}, {"cause", cause}});
}

}  // namespace sdk
