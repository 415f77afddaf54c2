#pragma once
#include <cstdint>

namespace veka {

/// The options screen's lucky-card control as the difficulty component drives it.
class LuckyCardSelector {
public:
    virtual ~LuckyCardSelector() = default;
    /// Sets the controller's starting count (clamped to its maximum) and refreshes the display.
    virtual void SetLuckyCard(int32_t count) = 0;
    virtual void UpdateDisplay() = 0;
};

}  // namespace veka
