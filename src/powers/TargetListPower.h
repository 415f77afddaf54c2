#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "powers/SpecialPower.h"

namespace veka {

class Transform;

/// A power that aims at points the level registers: it answers a point only while it is active in the
/// scene and on screen through the main camera.
class TargetListPower : public SpecialPower {
public:
    const std::vector<Ref<Transform>>& Targets() const { return _targets; }
    std::vector<Ref<Transform>>& Targets() { return _targets; }
    void Clear() { _targets.clear(); }
    void RemoveTarget(Transform* point);

    bool GetTargetTransform(int id, Transform*& transform) const;
    /// Negative infinity on every axis when the point is not answered.
    bool GetTargetPosition(int id, Vector3& position) const;

    /// Active in the scene and inside the screen (x in [0, width], y in (0, height]).
    static bool Visible(const Transform* point);

protected:
    std::vector<Ref<Transform>> _targets;
};

}  // namespace veka
