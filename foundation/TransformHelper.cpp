/*
 * Searches, edits and measures transforms without keeping state between calls. The functions that
 * take a transform pointer check that it is alive first, so a null or destroyed one yields an
 * empty result or no action. The vector functions are plain arithmetic and touch no scene objects.
 */
#include "foundation/TransformHelper.h"

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace BK {

using engine::Transform;

Transform* TransformHelper::FindChildWithName(Transform* transform, const std::string& name) {
    if (!engine::IsAlive(transform)) return nullptr;
    if (transform->gameObject()->name() == name) return transform;
    // A deep match under an earlier child wins over a shallower one under a later child.
    for (Transform* child : transform->children())
        if (Transform* found = FindChildWithName(child, name)) return found;
    return nullptr;
}

std::string TransformHelper::GetPath(Transform* transform) {
    if (!engine::IsAlive(transform)) return "";
    std::string path = transform->gameObject()->name();
    // Climbs to the root and prepends each name, so C under B under A gives "A/B/C".
    for (Transform* p = transform->parent(); p; p = p->parent())
        path = p->gameObject()->name() + "/" + path;
    return path;
}

void TransformHelper::DestroyChildren(Transform* transform) {
    if (!engine::IsAlive(transform) || transform->childCount() == 0) return;
    for (int i = transform->childCount() - 1; i >= 0; --i) {
        Transform* child = transform->GetChild(i);
        if (engine::IsAlive(child)) engine::Destroy(child->gameObject());
    }
}

void TransformHelper::DestroyChildrenImmediate(Transform* transform) {
    if (!engine::IsAlive(transform) || transform->childCount() == 0) return;
    // The reference reads as null once the parent is destroyed, which the raw pointer could not
    // show.
    engine::Ref<Transform> parent(transform);
    // Counting down means that removing child i does not shift the lower indices still to be
    // visited.
    for (int i = transform->childCount() - 1; i >= 0; --i) {
        // A child's destruction hooks may take the parent or siblings with them.
        if (!parent || i >= parent->childCount()) continue;
        Transform* child = parent->GetChild(i);
        if (engine::IsAlive(child)) engine::DestroyImmediate(child->gameObject());
    }
}

void TransformHelper::SetLayer(Transform* transform, int layer) {
    if (!engine::IsAlive(transform)) return;
    transform->gameObject()->SetLayer(layer);
    for (Transform* child : transform->children())
        SetLayer(child, layer);
}

void TransformHelper::MoveToLayer(Transform* transform, int layer) {
    if (!engine::IsAlive(transform)) return;
    // The explicit stack keeps a deep hierarchy from using up the call stack. Siblings are visited
    // last first, which does not change the outcome.
    std::vector<Transform*> stack{transform};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->SetLayer(layer);
        for (Transform* child : t->children())
            stack.push_back(child);
    }
}

float TransformHelper::VectorAngle(const engine::Vector2& from, const engine::Vector2& to) {
    auto sqr = [](const engine::Vector2& v) { return v.x * v.x + v.y * v.y; };
    // These are squared lengths, so the limit of 1e-10 corresponds to a length of 1e-5.
    if (sqr(from) < 1e-10f || sqr(to) < 1e-10f) return 0;
    const float denominator = std::sqrt(sqr(from) * sqr(to));
    if (denominator < 1e-15f) return 0;
    float cosine = (from.x * to.x + from.y * to.y) / denominator;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return
    // NaN.
    cosine = cosine < -1 ? -1 : (cosine > 1 ? 1 : cosine);
    float angle = std::acos(cosine) * 57.29578f;
    const float crossZ = from.x * to.y - from.y * to.x;
    // From (1, 0) to (0, 1) the cosine is 0 and crossZ is 1, so the result is -90; swapping the
    // vectors gives 90.
    return crossZ > 0 ? -angle : angle;
}

engine::Vector3 TransformHelper::GetCastPosition(const engine::Vector3& position, float destZ) {
    // Scales x and y by destZ / position.z: (2, 4, 2) with destZ = 6 gives (6, 12, 6).
    return {position.x * destZ / position.z, position.y * destZ / position.z, destZ};
}

Transform* TransformHelper::GetMinDistance(Transform* transform, std::span<Transform* const> targets) {
    if (!engine::IsAlive(transform)) return nullptr;
    const engine::Vector3 origin = transform->position();
    Transform* best = nullptr;
    float bestDistance = 0;
    for (Transform* t : targets) {
        if (!engine::IsAlive(t)) continue;
        const float d = glm::distance(origin, t->position());
        // The test for no best yet admits the first live target; bestDistance starts at 0, which
        // no distance could undercut.
        if (!best || d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace BK
