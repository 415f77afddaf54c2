/*
 * Fades a canvas group: a request activates the group's object and starts the base class's easing,
 * whose Update then sets the alpha through ApplyOpacity.
 */
#include "effects/FadeCanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace veka {

void FadeCanvasGroup::Awake() {
    if (!canvasGroup) canvasGroup = Ref<CanvasGroup>(GetComponent<CanvasGroup>());
}

void FadeCanvasGroup::Request(float from, float to) {
    if (canvasGroup) canvasGroup->gameObject()->SetActive(true);
    Begin(from, to);
}

void FadeCanvasGroup::FadeIn() { Request(minimum, maximum); }
void FadeCanvasGroup::FadeOut() { Request(maximum, minimum); }

double FadeCanvasGroup::Now() const { return Time::unscaledTime; }

void FadeCanvasGroup::ApplyOpacity(float opacity) {
    if (canvasGroup) canvasGroup->SetAlpha(opacity);
}

void FadeCanvasGroup::FadeEnded() {
    // This is the component's own object, which differs from the one Request activates when
    // canvasGroup points elsewhere.
    if (hideAfterFade) gameObject()->SetActive(false);
}

}  // namespace veka
