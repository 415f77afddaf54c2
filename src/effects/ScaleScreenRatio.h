#pragma once
#include "effects/ScreenScaling.h"

namespace veka {

/// Rescales a scene object by how much wider or narrower than the reference the screen is: smaller on a
/// screen narrower than the reference, larger on a wider one.
class ScaleScreenRatio : public ScreenScaling {
protected:
    float Factor(float width, float height) const override;
};

}  // namespace veka
