#pragma once

namespace veka {

/// A pirate's grid movement as the difficulty sees it: its walking speed.
class IGridSpeed {
public:
    virtual ~IGridSpeed() = default;
    /// Units per second along the grid's lines.
    virtual void SetSpeed(float speed) = 0;
};

}  // namespace veka
