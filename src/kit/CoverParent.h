#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace veka {

/// Keeps its rectangle covering its parent's at a fixed shape (a backdrop's picture): centred, as large as the
/// parent's longer fit, so that the picture is cut at two edges rather than stretched.
class CoverParent : public Component {
public:
    /// Width over height of the picture.
    float aspect = 16.f / 9.f;

    void Fit();
    void LateUpdate() override { Fit(); }
};

}  // namespace veka
