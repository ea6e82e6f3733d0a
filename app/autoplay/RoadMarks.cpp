/*
 * Turns the road items of the loaded scenes into marks and picks the x to steer to. ReadRoadMarks
 * gathers and sorts them, SpreadDroppers may then shift the droppers' aims in that order, and AimX
 * chooses among the marks each time it is asked.
 */
#include "app/autoplay/RoadMarks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/road/RoadItemBlank.h"
#include "game/road/RoadItemDecal.h"
#include "game/road/RoadItemDroplet.h"
#include "game/road/RoadItemSink.h"

namespace app::autoplay {

namespace {

// A dropper has no trigger: what counts is the garment passing through its ray.
constexpr float kDropperHalfLength = 0.75f;  // world units
// Heights above the road between which the runner carries the garment.
constexpr float kGarmentLow = 0.5f, kGarmentHigh = 2.0f;  // world units

RoadMark MarkOf(engine::Component& item) {
    engine::SceneObject* object = item.gameObject();
    if (auto* collider = object->GetComponent<engine::Collider>()) {
        const engine::Bounds b = collider->bounds();
        return {b.center.x, b.min().z, b.max().z};
    }
    return DropperMark(object->transform()->position(), object->transform()->up());
}

template <typename T>
void Collect(std::vector<RoadMark>& marks, bool dropper = false) {
    for (T* item : engine::FindObjectsOfType<T>())
        if (item->isActiveAndEnabled()) {
            marks.push_back(MarkOf(*item));
            // Overrides the flag DropperMark sets, so another item without a collider is not
            // spread as a dropper.
            marks.back().dropper = dropper;
        }
}

}  // namespace

RoadMark DropperMark(const engine::Vector3& position, const engine::Vector3& up) {
    engine::Vector3 high = position, low = position;
    // A level or upward ray would divide by almost zero or go the wrong way; both points then stay
    // at the nozzle. With the nozzle at y 4, z 10 and up (0, 0.8, 0.6), the ray meets the two
    // heights at z 8.5 and 7.375, so the mark runs from 6.625 to 9.25.
    if (up.y > 0.01f) {  // a ray that goes down at all
        high = position - up * ((position.y - kGarmentHigh) / up.y);
        low = position - up * ((position.y - kGarmentLow) / up.y);
    }
    return {(high.x + low.x) / 2, std::min(high.z, low.z) - kDropperHalfLength,
            std::max(high.z, low.z) + kDropperHalfLength, true};
}

std::vector<RoadMark> ReadRoadMarks() {
    using namespace Huewave::RoadItemCode;
    std::vector<RoadMark> marks;
    Collect<RoadItemDroplet>(marks, true);
    Collect<RoadItemDecal>(marks);
    Collect<RoadItemSink>(marks);
    Collect<RoadItemBlank>(marks);
    // SpreadDroppers takes turns in this order; items with equal starts keep the order they were
    // collected in.
    std::stable_sort(marks.begin(), marks.end(),
                     [](const RoadMark& a, const RoadMark& b) { return a.zMin < b.zMin; });
    return marks;
}

void SpreadDroppers(std::vector<RoadMark>& marks, float offset) {
    const float turns[] = {0.0f, -offset, offset};
    int n = 0;
    // Only droppers use up a turn. The marks change in place, so a second call would shift them
    // again.
    for (RoadMark& m : marks)
        if (m.dropper) m.x += turns[n++ % 3];
}

float AimX(const std::vector<RoadMark>& marks, float runnerZ, float runnerX, float clearance) {
    // Items that begin within this of each other are one choice for the player.
    constexpr float kTogether = 0.5f;  // world units
    const RoadMark* best = nullptr;
    for (const RoadMark& m : marks) {
        // An item ending at z 10 with clearance 2.5 holds the aim until the runner reaches 12.5.
        if (m.zMax + clearance <= runnerZ) continue;
        // Starts are compared with the current best, not the first item found, so the window moves
        // along whenever a nearer item takes over.
        if (!best || m.zMin < best->zMin - kTogether) {
            best = &m;
        } else if (std::fabs(m.zMin - best->zMin) <= kTogether &&
                   std::fabs(m.x - runnerX) < std::fabs(best->x - runnerX)) {
            best = &m;
        }
    }
    return best ? best->x : runnerX;
}

}  // namespace app::autoplay
