/*
 * Stores each transform's position, rotation and scale relative to its parent, and derives world
 * values by walking up the parent chain on every call, so nothing is cached and moving a parent
 * needs no update of its children. World setters convert their argument into the parent's space
 * and write the local value. Reparenting also keeps the scene's ownership, the active state and
 * pending destruction in step with the hierarchy.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace veka {

Transform::Transform() { DisableFrameHooks(); }

Transform::~Transform() = default;

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is the parent's times the local one, so the parent's inverse is applied on
    // the left to solve for the local one.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies scales axis by axis and leaves rotations out, so it is only approximate when a
// rotated child sits under a parent with uneven scale.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(Matrix4(1.f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // Scale, then rotation, then translation. Without rotation, a position of 1 and a scale of 2
    // take 3 to 1 + 2 * 3 = 7 on that axis.
    Vector3 out = localPosition_ + localRotation_ * (localScale_ * p);
    return parent_ ? parent_->TransformPoint(out) : out;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undoes the steps of `TransformPoint` in reverse, from the outermost parent inward: 7 becomes
    // (7 - 1) / 2 = 3 in the same example. An axis with zero scale cannot be inverted and gives 0
    // instead of infinity.
    Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    local = glm::inverse(localRotation_) * (local - localPosition_);
    auto safeDiv = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
    return {safeDiv(local.x, localScale_.x), safeDiv(local.y, localScale_.y), safeDiv(local.z, localScale_.z)};
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    // Like `TransformPoint` without the translation, so a vector keeps its meaning wherever the
    // object stands.
    Vector3 out = localRotation_ * (localScale_ * v);
    return parent_ ? parent_->TransformVector(out) : out;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 local = parent_ ? parent_->InverseTransformVector(v) : v;
    local = glm::inverse(localRotation_) * local;
    auto safeDiv = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
    return {safeDiv(local.x, localScale_.x), safeDiv(local.y, localScale_.y), safeDiv(local.z, localScale_.z)};
}

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::Self) SetPosition(position() + TransformDirection(delta));
    else SetPosition(position() + delta);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion q = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    const Quaternion q = math::AngleAxis(degrees, axis);
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = math::AngleAxis(degrees, axis);
    // Turns the offset from the pivot, then the object itself by the same amount: from x = 3
    // around a pivot at x = 1, half a turn about the y axis leads to x = -1.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is left as it is.
    if (glm::length(d) > 1e-6f) SetRotation(math::LookRotation(d, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    if (gameObject()->isDestroyed()) return;        // it goes with the hierarchy it was destroyed in
    // The world pose must be read before the links change, since it is computed through the old
    // parent.
    const Vector3 p = position();
    const Quaternion r = rotation();
    const Vector3 s = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    // A new child becomes the last sibling.
    if (parent_) parent_->children_.push_back(this);
    if (parent && parent->gameObject()->scene() != gameObject()->scene())
        parent->gameObject()->scene()->Adopt(gameObject());
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        auto safeDiv = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
        // World scale divided by the new parent's: 6 under a parent of 2 gives a local scale of 3.
        // When the world pose is not kept, the local values stay untouched and the object moves
        // with its new parent.
        localScale_ = {safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)};
    }
    gameObject()->RefreshActive();
    if (parent_ && parent_->gameObject()->isDestroyed()) Destroy(gameObject());  // joins its parent's end
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < int(children_.size()) ? children_[size_t(index)] : nullptr;
}

// Each part of the path names a direct child of the previous match, so "Arm/Hand" looks for Arm
// here and then for Hand under Arm. The first living child with the name wins, with no return to a
// later namesake if the rest fails. An empty path gives this transform.
Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (!c->gameObject()->isDestroyed() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject()->scene()->RootIndexOf(gameObject());
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        gameObject()->scene()->SetRootIndex(gameObject(), index);
        return;
    }
    auto& kids = parent_->children_;
    std::erase(kids, this);
    // Clamped after the removal, so the largest index is the end of the shortened list: with A, B,
    // C, moving A to 2 gives B, C, A.
    index = std::clamp(index, 0, int(kids.size()));
    kids.insert(kids.begin() + index, this);
}

// The huge index is clamped for a child, and for a root it runs past the last one, so both end up
// last.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace veka
