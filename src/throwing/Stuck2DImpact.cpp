/*
 * Turns off mask interaction on the listed sprites when OnImpact fires; the listener holds a Ref
 * and checks it before use.
 */
#include "throwing/Stuck2DImpact.h"

#include "platform/render/SpriteRenderer.h"

namespace veka {

void Stuck2DImpact::Start() {
    OnImpact.AddListener([self = Ref<Stuck2DImpact>(this)](Transform*) {
        if (self) self->ResetMaskInteraction();
    });
}

void Stuck2DImpact::ResetMaskInteraction() {
    for (const auto& s : impactSpriteRenderer)
        if (s) s->maskInteraction = SpriteMaskInteraction::None;
}

}  // namespace veka
