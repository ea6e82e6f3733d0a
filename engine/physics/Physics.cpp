/*
 * Answers ray, segment and sphere queries by walking the live colliders of PhysicsWorld. Each
 * candidate passes a filter on liveness, layer and trigger state, then a cheap test against its
 * world bounds, then the exact shape test. The ray queries share CastAll and differ in the visitor
 * they hand it: one keeps the nearest hit and shortens the search, the other collects them all.
 * Shapes are built anew for each query, so results follow the current poses.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// The layer number selects a bit of the mask: DefaultRaycastLayers has bit 2 cleared, so a
// collider on layer 2 fails. Liveness is tested first, before the object is touched.
bool Passes(const Collider* c, int layerMask, QueryTriggerInteraction triggers) {
    if (!c->IsAlive() || !((layerMask >> c->gameObject()->layer()) & 1)) return false;
    if (!c->isTrigger()) return true;
    if (triggers == QueryTriggerInteraction::UseGlobal) return Physics::queriesHitTriggers;
    return triggers == QueryTriggerInteraction::Collide;
}

// Visits each passing collider's hit (unit direction); the visitor may shrink the search distance.
template <class F>
void CastAll(const Vector3& origin, const Vector3& dir, float maxDistance, int layerMask,
             QueryTriggerInteraction triggers, F&& onHit) {
    // Computed once for all the bounds tests. A zero component becomes an infinity, which the slab
    // test in RayAabb allows for.
    const Vector3 invDir(1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z);
    // Nothing below calls game code, so the list cannot change under the loop.
    for (Collider* c : PhysicsWorld::Get().colliders()) {
        if (!Passes(c, layerMask, triggers)) continue;
        const ColliderShape shape = c->WorldShape();
        float tEnter;
        if (shape.kind == ColliderShape::Kind::None ||
            !geometry::RayAabb(origin, invDir, shape.bounds, maxDistance, tEnter))
            continue;
        RaycastHit hit;
        if (!RaycastShape(shape, origin, dir, maxDistance, hit)) continue;
        hit.collider = c;
        // The visitor's return value is the new limit, so after a near hit, farther colliders can
        // already fail the bounds test.
        maxDistance = onHit(hit, maxDistance);
    }
}

}  // namespace

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
// `collider` is the other side of the contact, so these accessors describe what was touched and
// not the object receiving the event.
SceneObject* Collision::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* Collision::transform() const {
    return collider ? collider->transform() : nullptr;
}
Rigidbody* Collision::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with a zero direction or a
    // negative distance. `hit` stays untouched on a miss.
    if (!(len > 0) || !(maxDistance >= 0)) return false;
    const Vector3 dir = direction / len;
    bool found = false;
    CastAll(origin, dir, maxDistance, layerMask, triggers, [&](const RaycastHit& h, float best) {
        // The first hit is taken even when it lies exactly at maxDistance; after that `best` is
        // the distance of the kept hit, and a new one must be strictly closer.
        if (found && !(h.distance < best)) return best;  // equal distances keep the earlier collider
        hit = h;
        found = true;
        return h.distance;
    });
    return found;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 d = end - start;
    // Raycast normalizes `d`, so its length serves as the limit in world units. Equal end points
    // give length zero and report no hit.
    return Raycast(start, d, hit, glm::length(d), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance >= 0)) return hits;
    CastAll(origin, direction / len, maxDistance, layerMask, triggers, [&](const RaycastHit& h, float best) {
        hits.push_back(h);
        // Returning the limit unchanged keeps the full range open for the remaining colliders.
        return best;
    });
    // Colliders were visited in list order, not by distance; the stable sort keeps that order
    // among equal distances.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // Refuses negative and NaN radii; zero is allowed and queries a single point.
    if (!(radius >= 0)) return out;
    const Aabb query = Aabb::FromCenterExtents(center, Vector3(radius));
    for (Collider* c : PhysicsWorld::Get().colliders()) {
        if (!Passes(c, layerMask, triggers)) continue;
        const ColliderShape shape = c->WorldShape();
        if (shape.bounds.Intersects(query) && OverlapSphereShape(shape, center, radius)) out.push_back(c);
    }
    return out;
}

// Affects the contact pass alone: the queries above filter by mask and do not consult this
// setting. Layers outside 0 to 31 change nothing, and asking about them returns false.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}

}  // namespace engine
