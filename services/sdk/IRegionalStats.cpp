/*
 * Names account types and genders by text spelled like their enumerators, so the output does not
 * depend on the numbers the SDK gives them.
 */
#include "services/sdk/IRegionalStats.h"

namespace sdk {

const char* ToString(RegionalAccountType type) {
    switch (type) {
        case RegionalAccountType::Anonymous:
            return "Anonymous";
        case RegionalAccountType::Registered:
            return "Registered";
        case RegionalAccountType::SocialPlatform:
            return "SocialPlatform";
        case RegionalAccountType::Phone:
            return "Phone";
        case RegionalAccountType::Email:
            return "Email";
        case RegionalAccountType::Wechat:
            return "Wechat";
        case RegionalAccountType::Custom:
            return "Custom";
    }
    // Account types run from 1 to 7, so a zero or other out-of-range value ends here.
    return "Unknown";
}

const char* ToString(RegionalGender gender) {
    switch (gender) {
        case RegionalGender::Unknown:
            return "Unknown";
        case RegionalGender::Male:
            return "Male";
        case RegionalGender::Female:
            return "Female";
    }
    // Out-of-range values share the text of RegionalGender::Unknown and cannot be told from it.
    return "Unknown";
}

}  // namespace sdk
