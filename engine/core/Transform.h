#pragma once
// Position, rotation and scale of a scene object and its place in the hierarchy.
// Local values are stored; world values are composed through the parents on demand.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace engine {

class Transform : public Component {
public:
    Transform* parent() const { return m_parent; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    Transform* root();
    // Finds a descendant by a "a/b/c" path of child names (inactive ones included).
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;

    const Vector3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& p) {
        m_localPosition = p;
        NoteMove();
    }
    const Quaternion& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& q) { m_localRotation = q; }
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& s) { m_localScale = s; }
    Vector3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const Vector3& deg);

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;  // degrees
    void SetEulerAngles(const Vector3& deg);
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

    std::string TypeName() const override { return "Transform"; }

    // Grows with every position change of a transform that watches its moves (UI rects, whose layout
    // adopts moves made from outside) and with every change of the hierarchy or of activation, so the
    // UI can tell in O(1) per frame that nothing it lays out has moved.
    static std::uint64_t watchedChanges() { return s_watchedChanges; }
    static void NoteWatchedChange() { ++s_watchedChanges; }

protected:
    bool m_watchMoves = false;

private:
    void NoteMove() {
        if (m_watchMoves) ++s_watchedChanges;
    }
    static inline std::uint64_t s_watchedChanges = 0;

    friend class SceneObject;
    friend class World;
    friend class WorldInternal;
    void DetachFromParent();

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition{0, 0, 0};
    Quaternion m_localRotation{1, 0, 0, 0};
    Vector3 m_localScale{1, 1, 1};
};

// Euler angles in degrees (z, x, y order) of a rotation, each in 0..360.
Vector3 ToEulerDegrees(const Quaternion& q);

}  // namespace engine
