#pragma once
// Product build settings of the analytics SDKs and the ad platform (identifiers and keys), read from
// engine::Settings with a check of their form. Errors about a setting name its key, not its value;
// the outboxes record Redact(value). The analytics identifiers are public and show in start-up lines.
#include <string>

namespace sdk {

enum class IdForm {
    UpperHex,  // 0-9 A-F
    LowerHex,  // 0-9 a-f
    Decimal,   // 0-9
};

struct SettingKeys {
    static constexpr const char* kRegionalStatsAppID = "RegionalStatsAppID";                // 32 upper hex
    static constexpr const char* kAttributionAppToken = "AttributionAppToken";              // 7 decimal
    static constexpr const char* kSocialAppID = "SocialAppID";                              // 15 decimal
    static constexpr const char* kMediationAppKey = "MediationAppKey";                      // 32 lower hex
    static constexpr const char* kMediationAppID = "MediationAppID";                        // 14 lower hex
    static constexpr const char* kMediationRewardAdID = "MediationRewardAdID";              // 14 lower hex
    static constexpr const char* kMediationInterstitialAdID = "MediationInterstitialAdID";  // 14 lower hex
};

class SdkSettings {
public:
    // The setting's value; the empty text when it is missing. A missing or malformed value logs an
    // error naming the key and the expected form (never the value); a malformed one is still returned.
    static std::string Read(const std::string& key, IdForm form, size_t length);
    static bool HasForm(const std::string& value, IdForm form, size_t length);
    // One '*' per character: shows that an identifier is set and how long it is, not what it is.
    static std::string Redact(const std::string& value);
};

}  // namespace sdk
