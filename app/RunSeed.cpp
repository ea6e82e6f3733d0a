/*
 * Settles the run's seed, applies it to the random source and adds it to the report.
 */
#include "app/RunSeed.h"

#include <string>

#include "app/Report.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace app::RunSeed {

namespace {
app::ReportRegistrar s_seedReport([](nlohmann::ordered_json& r) { r["seed"] = engine::Random::seed(); });
}  // namespace

// A given 0 counts as a seed; only an absent value leads to a draw.
uint32_t Choose(std::optional<uint32_t> given) {
    const uint32_t seed = given ? *given : engine::Random::DrawSeed();
    engine::Random::SetSeed(seed);
    engine::Debug::Log("huewave play: seed " + std::to_string(seed) + (given ? "" : " (drawn)"));
    return seed;
}

}  // namespace app::RunSeed
