/*
 * Reads the speed afresh on each call, so a changed tunable applies from the next step.
 */
#include "game/components/ForwardMotion.h"

#include "game/components/DataConfig.h"

namespace Huewave::ForwardMotion {

float Speed(const DataConfig* config) {
    return config ? config->playerSpeedForward : kDefaultSpeed;
}

}  // namespace Huewave::ForwardMotion
