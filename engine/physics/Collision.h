#pragma once
// The record a behaviour receives in OnCollisionEnter: the other collider of a new contact between
// two solid (non-trigger) colliders, with an estimate of where and along which direction they touch.
#include <vector>

#include "engine/math/MathTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
    Vector3 point{0};   // world position inside the overlap
    Vector3 normal{0};  // unit direction from the other collider towards this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;  // the other side
    Vector3 relativeVelocity{0};   // world units per second, other side relative to this one
    std::vector<ContactPoint> contacts;

    SceneObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(i); }
};

}  // namespace engine
