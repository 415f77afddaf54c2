#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Image;
class LoadingProgressBar;

/// Shows a loading bar's progress as the fill of a gauge's picture.
class ProgressBarFill : public Component {
public:
    Ref<LoadingProgressBar> bar;
    Ref<Image> fill;

    void LateUpdate() override;
};

}  // namespace veka
