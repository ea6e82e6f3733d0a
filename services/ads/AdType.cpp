/*
 * Maps ad kinds and platforms to fixed names. The switches have no default, so compilers can warn
 * about an unhandled enumerator; a value outside the list gives "?".
 */
#include "services/ads/AdType.h"

const char* ToString(AdType type) {
    switch (type) {
        case AdType::RewardVideo:
            return "RewardVideo";
        case AdType::Interstitial:
            return "Interstitial";
    }
    return "?";
}

const char* ToString(ADPlatform platform) {
    switch (platform) {
        case ADPlatform::None:
            return "None";
        case ADPlatform::EngineNetwork:
            return "EngineNetwork";
        case ADPlatform::RegionalNetwork:
            return "RegionalNetwork";
        case ADPlatform::MediationNetwork:
            return "MediationNetwork";
    }
    return "?";
}
