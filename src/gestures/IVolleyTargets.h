#pragma once
#include <vector>

#include "platform/core/Ref.h"

namespace veka {

class Transform;

/// The target list of a volley power, filled by the level before it reloads the power.
class IVolleyTargets {
public:
    virtual ~IVolleyTargets() = default;
    /// A new empty list.
    virtual void Clear() = 0;
    virtual std::vector<Ref<Transform>>& Targets() = 0;
    virtual void RemoveTarget(Transform* target) = 0;
    virtual void ReloadVolley() = 0;
};

}  // namespace veka
