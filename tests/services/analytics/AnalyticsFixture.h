#pragma once
// The services fixture with the four analytics adapters' outbox roles under short names, for the
// tests that read what each adapter, alone or behind the facade, wrote to its outbox.
#include "services/sdk/AttributionOutbox.h"
#include "services/sdk/GameStatsOutbox.h"
#include "services/sdk/RegionalStatsOutbox.h"
#include "services/sdk/SocialOutbox.h"
#include "tests/services/ServicesFixture.h"

namespace analyticstest {

class AnalyticsFixture : public servicestest::ServicesFixture {
protected:
    static constexpr const char* kRegional = sdk::RegionalStatsOutbox::kRole;
    static constexpr const char* kGameStats = sdk::GameStatsOutbox::kRole;
    static constexpr const char* kAttribution = sdk::AttributionOutbox::kRole;
    static constexpr const char* kSocial = sdk::SocialOutbox::kRole;
};

}  // namespace analyticstest
