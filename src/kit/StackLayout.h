#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace veka {

/// Stacks its shown children from the top, a gap apart, and again whenever one is shown or hidden.
class StackLayout : public Component {
public:
    float spacing = 0.f;

    void Arrange();
    void LateUpdate() override;

private:
    /// Which children were shown at the last arrangement (the first 64).
    uint64_t _shown = ~uint64_t(0);
};

}  // namespace veka
