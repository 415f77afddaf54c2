/*
 * Stores a game object's pose as local values plus links to its parent and children. The class
 * declares no field for a world value, so world reads have to be worked out through the parent
 * links when asked for. World setters given as Euler angles or axis directions all go through
 * SetRotation, which takes a quaternion. Local setters write their field and nothing else.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace veka {

enum class Space { World, Self };

/// Position, rotation and scale of a game object, relative to its parent.
class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    // Normalised on the way in because multiplied or interpolated quaternions drift from length
    // one, and a rotation that is not of unit length would also distort the vectors it turns.
    void SetLocalRotation(const Quaternion& q) { localRotation_ = glm::normalize(q); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { localRotation_ = math::Euler(e); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    // Recomputed from the quaternion, so angles that were set may read back as a different triple
    // describing the same orientation.
    Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
    /// World scale, ignoring any skew from rotated parents.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    // These axes are unit vectors turned by the world rotation, so scale leaves their length
    // alone. Without rotation, forward is (0, 0, 1).
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f, Vector3(0, 1, 0))); }
    // The new rotation comes from the argument alone: whatever turn the object had about its up
    // axis is discarded. SetRight does the same with the x axis.
    void SetUp(const Vector3& u) { SetRotation(math::FromToRotation(Vector3(0, 1, 0), u)); }
    void SetRight(const Vector3& r) { SetRotation(math::FromToRotation(Vector3(1, 0, 0), r)); }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    /// Direction: rotation only.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    // Turns by the inverse world rotation. Position and scale play no part, so use
    // InverseTransformPoint for places.
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    /// Vector: rotation and scale.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    /// Moves along the own axes (`Space::Self`) or the world axes.
    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));
    // Reads the target's position once; the object does not follow the target afterwards.
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0)) {
        LookAt(target.position(), worldUp);
    }

    Transform* parent() const { return parent_; }
    Transform* root() const;
    /// Reparents; with `worldPositionStays` the world pose is kept, else the local values are.
    /// A parent in another scene moves the object (and its children) there.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // A reference to the live list: copy it before a loop that reparents children, since changing
    // the vector invalidates its iterators.
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    /// A descendant by slash-separated path of names ("Panel/Title").
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

private:
    // Friends can write the fields below directly, which bypasses the normalising in
    // SetLocalRotation and can leave parent_ and children_ disagreeing unless both ends are
    // updated.
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace veka
