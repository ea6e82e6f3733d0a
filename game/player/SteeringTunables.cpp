/*
 * Copies the three values from the level's DataConfig, or returns 15, 0.15 and 4 when there is
 * none.
 */
#include "game/player/SteeringTunables.h"

#include "game/components/Context.h"
#include "game/components/DataConfig.h"

namespace Huewave {

SteeringTunables SteeringTunables::Of(const Context& context) {
    if (const DataConfig* c = context.DataConfig.get())
        return {c->mistouch, c->playerSpeedTurn, c->roadWidth};
    return {15.0f, 0.15f, 4.0f};
}

}  // namespace Huewave
