/*
 * Gives the listed sprites the chosen mask mode when OnImpact fires, reading the mode at that
 * moment.
 */
#include "throwing/Stuck2DMaskImpact.h"

namespace veka {

void Stuck2DMaskImpact::Start() {
    OnImpact.AddListener([self = Ref<Stuck2DMaskImpact>(this)](Transform*) {
        if (!self) return;
        for (const auto& s : self->impactSpriteRenderer)
            if (s) s->maskInteraction = self->impactSpriteMaskInteraction;
    });
}

}  // namespace veka
