#include "services/sdk/SdkSettings.h"

#include "engine/assets/Settings.h"
#include "foundation/Debugger.h"

namespace sdk {

namespace {
const char* FormName(IdForm form) {
    switch (form) {
        case IdForm::UpperHex:
            return "uppercase hexadecimal";
        case IdForm::LowerHex:
            return "lowercase hexadecimal";
        case IdForm::Decimal:
            return "decimal";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

bool CharFits(char c, IdForm form) {
    if (c >= '0' && c <= '9') return true;
    // Digits have already passed, so Decimal falls through to the final false for every other
    // character.
    if (form == IdForm::UpperHex) return c >= 'A' && c <= 'F';
    if (form == IdForm::LowerHex) return c >= 'a' && c <= 'f';
    return false;
}
}  // namespace

bool SdkSettings::HasForm(const std::string& value, IdForm form, size_t length) {
    if (value.size() != length) return false;
    for (char c : value)
        if (!CharFits(c, form)) return false;
    return true;
}

std::string SdkSettings::Read(const std::string& key, IdForm form, size_t length) {
    const std::optional<std::string> value = engine::Settings::Get(key);
    if (!value) {
        BK::Debugger::LogError(
            "[Brelko] {0}: build setting {1} is missing (expected {2} {3} text; the environment variable "
            "HUEWAVE_SETTING_{1} may also give it)",
            engine::Settings::SourceOf(key), key, length, FormName(form));
        return {};
    }
    if (!HasForm(*value, form, length))
        BK::Debugger::LogError("[Brelko] {0}: build setting {1} is not a {2}-character {3} text",
                               engine::Settings::SourceOf(key), key, length, FormName(form));
    return *value;
}

std::string SdkSettings::Redact(const std::string& value) {
    // Counts bytes: a 32-character ASCII identifier gives 32 asterisks, and an empty one gives an
    // empty text, which shows that it is not set.
    return std::string(value.size(), '*');
}

}  // namespace sdk
