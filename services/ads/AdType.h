#pragma once
// The two kinds of full-screen ads and the direct ad platforms the ad facade knows.
#include <string>

enum class AdType { RewardVideo = 0, Interstitial = 1 };
const char* ToString(AdType type);

enum class ADPlatform { None = 0, EngineNetwork = 1, RegionalNetwork = 2, MediationNetwork = 3 };
const char* ToString(ADPlatform platform);
