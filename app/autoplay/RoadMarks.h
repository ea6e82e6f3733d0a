#pragma once
// What the autoplay bot sees of a level's road: where each road item sits across the road and
// along it, read from the loaded scene, and which of them the runner should line up with next.
#include <vector>

#include "engine/math/MathTypes.h"

namespace app::autoplay {

struct RoadMark {
    float x = 0;     // world x the runner lines up with (the item's centre across the road)
    float zMin = 0;  // world z where the item begins along the road
    float zMax = 0;  // world z where it ends
    bool dropper = false;
};

// A dropper at `position` whose ray runs down its `up` axis reversed: where along the road that ray
// crosses the heights the garment is carried at. Straight down, that is the nozzle itself; a nozzle
// tilted towards the runner sprays over a stretch of road before it.
RoadMark DropperMark(const engine::Vector3& position, const engine::Vector3& up);

// Every active road item of the loaded scenes (droppers, print stations, dye baths, narrow
// stretches), ordered along the road.
std::vector<RoadMark> ReadRoadMarks();

// Moves the aim of successive droppers a little left and right of their nozzles, in turn, so their
// stains land side by side on the garment instead of on one another, as a player who wants a
// colourful garment steers.
void SpreadDroppers(std::vector<RoadMark>& marks, float offset = 0.3f);

// The lateral position to steer to at `runnerZ`: the first item whose end, plus `clearance` for the
// garment she carries behind her, is still ahead; of items that begin together, the one nearest
// `runnerX`. With nothing ahead, `runnerX` (no steering).
float AimX(const std::vector<RoadMark>& marks, float runnerZ, float runnerX, float clearance = 2.5f);

}  // namespace app::autoplay
