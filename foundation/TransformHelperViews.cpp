// The TransformHelper members that need cameras, canvases and colliders.
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "foundation/TransformHelper.h"

namespace BK {

engine::Camera* TransformHelper::FindUICamera(engine::Transform* transform) {
    // The liveness test also ends the climb above the root, where the parent is null, and handles
    // a null start.
    for (engine::Transform* t = transform; engine::IsAlive(t); t = t->parent()) {
        auto* canvas = t->gameObject()->GetComponent<engine::ui::Canvas>();
        // A canvas without a live camera does not stop the search, so a nested canvas can take the
        // camera of one further up.
        if (canvas && canvas->worldCamera) return canvas->worldCamera.get();
    }
    return nullptr;
}

engine::Vector3 TransformHelper::WorldToUIPoint(engine::Camera* worldCamera, engine::Camera* uiCamera,
                                                const engine::Vector3& worldPosition,
                                                const engine::Vector2& screenOffset) {
    if (!engine::IsAlive(worldCamera) || !engine::IsAlive(uiCamera)) return engine::Vector3(0);
    // Screen pixels are the common ground of the two cameras: one projects into them, the offset
    // is added there, and the other projects back out.
    engine::Vector3 screen = worldCamera->WorldToScreenPoint(worldPosition);
    // The depth is replaced by 0, so how far the point lies from worldCamera does not carry over.
    return uiCamera->ScreenToWorldPoint(
        engine::Vector3(screen.x + screenOffset.x, screen.y + screenOffset.y, 0));
}

std::vector<engine::Transform*> TransformHelper::CalculateAroundObject(
    engine::Transform* transform, float distance, float angle, const std::vector<std::string>& targetTags) {
    std::vector<engine::Transform*> out;
    if (!engine::IsAlive(transform)) return out;
    const engine::Vector3 center = transform->position();
    const engine::Vector3 forward = transform->forward();
    for (engine::Collider* c : engine::Physics::OverlapSphere(center, distance)) {
        engine::Transform* t = c->transform();
        // Measured to the transform's position, not to the collider's surface. A large collider
        // can touch the sphere while its position lies outside, and the length test below then
        // drops it.
        const engine::Vector3 to = t->position() - center;
        const float length = glm::length(to);
        // A tag listed twice in targetTags adds the same transform twice.
        for (const std::string& tag : targetTags) {
            if (!c->gameObject()->CompareTag(tag) || length > distance) continue;
            // A collider at the very centre has no direction; it counts as straight ahead.
            const float cosine = length > 1e-6f ? glm::dot(forward, to / length) : 1.0f;
            // The clamp keeps rounding from handing acos a value outside -1..1, which would give
            // NaN.
            const float degrees = std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine))) * 57.29578f;
            // The angle is the full width of the cone, so 90 accepts directions less than 45
            // degrees off forward. The comparison is strict: an angle of 0 accepts nothing, not
            // even a collider straight ahead.
            if (degrees < angle / 2.0f) out.push_back(t);
        }
    }
    return out;
}

}  // namespace BK
