/*
 * Stores each pose relative to the parent and works out world values by walking up the parents on
 * each request, so moving a parent needs no update of its children. World setters convert back
 * through the parent's inverse. Parent and child links are plain pointers that must change
 * together, which SetParent and DetachFromParent do. Hierarchy edits also raise the watched-change
 * counter that the UI reads.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/WorldInternal.h"
#include "engine/math/Mathf.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[index];
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    auto it = std::find(m_parent->m_children.begin(), m_parent->m_children.end(), this);
    return static_cast<int>(it - m_parent->m_children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    NoteWatchedChange();
    auto& list = m_parent->m_children;
    list.erase(std::find(list.begin(), list.end(), this));
    // The index counts positions after removal: with children A, B, C, moving A to 1 gives B, A,
    // C. The clamp turns the childCount() passed by SetAsLastSibling into the end of the shortened
    // list.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(m_parent->childCount());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return t;
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // The first child with a matching name is taken and the search doesn't back up, so a later
        // sibling of the same name isn't tried if the rest of the path fails.
        for (Transform* c : cur->m_children) {
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == other) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    NoteWatchedChange();
    auto& list = m_parent->m_children;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Parenting to itself or to a descendant would close a loop, and the walks up the parents
    // would never end.
    if (parent == m_parent || parent == this || (parent && parent->IsChildOf(this))) return;
    NoteWatchedChange();
    // Read before the relinking below, since these values depend on the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    WorldInternal::OnReparent(gameObject(), parent ? parent->gameObject() : nullptr, [&] {
        DetachFromParent();
        m_parent = parent;
        if (parent) parent->m_children.push_back(this);
    });
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent ? parent->lossyScale() : Vector3(1, 1, 1);
        // Divides out the parent's scale per axis: a world scale of 6 under a parent scale of 2
        // becomes 3 locally. On an axis where the parent is 0, the world value is stored as it is
        // to avoid dividing by zero.
        m_localScale = Vector3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                               ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                               ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    // The new parents may differ in activity, so activeInHierarchy has to be worked out again.
    WorldInternal::OnActiveChanged(gameObject());
}

Vector3 Transform::position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const Vector3& p) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(p) : p;
    NoteMove();
}

Quaternion Transform::rotation() const {
    return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    // Undoes the parent's rotation on the left, matching the order in rotation().
    m_localRotation = m_parent ? glm::inverse(m_parent->rotation()) * q : q;
}

Vector3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation, so it is approximate when a rotated child sits
    // under an unevenly scaled parent.
    return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

Vector3 Transform::localEulerAngles() const {
    return ToEulerDegrees(m_localRotation);
}
void Transform::SetLocalEulerAngles(const Vector3& deg) {
    m_localRotation = Mathf::Euler(deg);
}
Vector3 Transform::eulerAngles() const {
    return ToEulerDegrees(rotation());
}
void Transform::SetEulerAngles(const Vector3& deg) {
    SetRotation(Mathf::Euler(deg));
}

Matrix4x4 Transform::localToWorldMatrix() const {
    // Applied to a point from right to left: scale, then rotation, then translation.
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                      glm::scale(Matrix4x4(1.0f), m_localScale);
    return m_parent ? m_parent->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    // A target at this position gives no direction, and normalizing a zero vector would yield NaN,
    // so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    // glm's quatLookAtLH gives a rotation whose +z faces `dir` in our left-handed frame.
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

// Brings an angle into 0..360: fmod keeps the sign, so -450 becomes -90 and then 270. Values
// within rounding distance of 360 become 0, so a tiny negative angle doesn't read as almost a full
// turn.
static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 359.9995f) r = 0;
    return r;
}

Vector3 ToEulerDegrees(const Quaternion& q) {
    // Inverse of Euler(): rotation = Ry * Rx * Rz.
    const Matrix4x4 m = glm::mat4_cast(glm::normalize(q));
    // glm indexes by column, then row; this element of Ry * Rx * Rz is -sin(x).
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 degrees up or down, y and z turn about the same axis and can't be told
        // apart. z is fixed at 0 and y takes the whole turn.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return Vector3(Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg));
}

}  // namespace engine
