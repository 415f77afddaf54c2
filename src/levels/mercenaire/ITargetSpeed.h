#pragma once

namespace veka {

/// The village's walkers as the difficulty sees them: one speed handed to every group of targets.
class ITargetSpeed {
public:
    virtual ~ITargetSpeed() = default;
    virtual void SetTargetSpeed(float speed) = 0;
};

}  // namespace veka
