/*
 * Fades an image's alpha through the base class, with one event before the fade begins and one
 * after the target alpha is applied.
 */
#include "effects/FadeImage.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace veka {

void FadeImage::Awake() {
    if (!image) image = Ref<Image>(GetComponent<Image>());
}

void FadeImage::Request(float from, float to) {
    if (image) image->gameObject()->SetActive(true);
    // Listeners run before Begin, which then overwrites the fade's ends and start time.
    onBeginFade.Invoke();
    Begin(from, to);
}

void FadeImage::FadeIn() { Request(minimum, maximum); }
void FadeImage::FadeOut() { Request(maximum, minimum); }

void FadeImage::ApplyOpacity(float opacity) {
    if (image) image->color.a = opacity;
}

void FadeImage::FadeEnded() {
    onEndFade.Invoke();
    if (hideAfterFade) gameObject()->SetActive(false);
}

}  // namespace veka
