#pragma once
#include "platform/core/Component.h"

namespace veka {

/// The loading scene's bar: a fill amount from 0 to 1 that the drawing side shows.
class LoadingProgressBar : public Component {
public:
    LoadingProgressBar() { DisableFrameHooks(); }
    float fillAmount = 0.f;
};

}  // namespace veka
