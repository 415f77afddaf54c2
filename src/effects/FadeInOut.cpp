/*
 * Puts the opacity eased by FadeBase on a sprite, with events at the start and end of a fade.
 */
#include "effects/FadeInOut.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace veka {

void FadeInOut::Awake() {
    if (!spriteRenderer) spriteRenderer = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
}

void FadeInOut::Request(float from, float to) {
    OnStart.Invoke();
    // No fade begins here, so OnStart is not followed by OnEnd.
    if (spriteRenderer && spriteRenderer->color.a == to) return;
    Begin(from, to);
}

void FadeInOut::FadeIn() { Request(minimum, maximum); }
void FadeInOut::FadeOut() { Request(maximum, minimum); }

void FadeInOut::Instant(float opacity) {
    // Stops a running fade first, otherwise its next Update would overwrite this opacity; OnEnd is
    // not raised.
    onFade = false;
    TO = opacity;
    ApplyOpacity(opacity);
}

void FadeInOut::InstantIn() { Instant(maximum); }
void FadeInOut::InstantOut() { Instant(minimum); }

void FadeInOut::ApplyOpacity(float opacity) {
    if (spriteRenderer) spriteRenderer->color = Color{1.f, 1.f, 1.f, opacity};
}

}  // namespace veka
