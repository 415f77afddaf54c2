#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class Helper;
class Transform;

/// A group of aiming aids that share the kunai thrown at them: each aid takes at most one per swipe.
class HelperArea : public Component {
public:
    /// An aid that receives a kunai is switched off.
    bool unactiveHelperOnHit = true;
    std::vector<Ref<Helper>> _subHelpers;
    std::vector<Ref<Helper>> _activeSubHelpers;

    HelperArea() { DisableFrameHooks(); }

    void Start() override;
    void AddHelper(Helper* helper);
    bool ContainHelper(const Helper* helper) const;
    const std::vector<Ref<Helper>>& GetActiveSubHelper() const { return _activeSubHelpers; }
    /// Assigns the nearest active aid to each of the first points (one aid per point); the points left over
    /// go to `noneHitPoint`.
    std::vector<Transform*> Hit(const std::vector<Vector3>& points, std::vector<Vector3>& noneHitPoint);
    /// Takes the active aid nearest to `position` out of the active list, or none.
    Transform* GetIDNear(const Vector3& position);
    bool allHit() const { return _activeSubHelpers.empty(); }

private:
    void RefreshActive();
};

}  // namespace veka
