#pragma once
#include "effects/ScreenScaling.h"

namespace veka {

/// Rescales a scene object by the screen's shape against the reference size, matched on the width (0) or the
/// height (1), and tells the factor (`_onApplyScale`).
class ScaleByScreenSize : public ScreenScaling {
protected:
    float Factor(float width, float height) const override;
    void Applied(float factor) override { _onApplyScale.Invoke(factor); }
};

}  // namespace veka
