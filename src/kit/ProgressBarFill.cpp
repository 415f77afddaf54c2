/*
 * Copies the bar's fillAmount to the picture in LateUpdate, when both references are set.
 */
#include "kit/ProgressBarFill.h"

#include "platform/ui/Image.h"
#include "scenes/LoadingProgressBar.h"

namespace veka {

void ProgressBarFill::LateUpdate() {
    if (bar && fill) fill->SetFillAmount(bar->fillAmount);
}

}  // namespace veka
