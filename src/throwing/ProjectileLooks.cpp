/*
 * Holds the visual steps shared by the 2D and 3D projectiles: swapping impact art, sorting above a
 * struck sprite and toggling animation objects. Missing pieces make a step do nothing.
 */
#include "throwing/ProjectileLooks.h"

#include "effects/ResetOrderLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace veka {

void ProjectileLooks::TakePreferedImpact(const InterfaceRef<IFrameAnimation>& impact,
                                         const InterfaceRef<IFrameAnimation>& prefered) {
    IFrameAnimation* to = impact.Get();
    IFrameAnimation* from = prefered.Get();
    if (!to || !from) return;
    if (SpriteRenderer* target = to->FrameRenderer())
        if (const SpriteRenderer* source = from->FrameRenderer()) target->sprite = source->sprite;
    // The frames are copied into the existing animation, so references to it stay valid.
    to->SetFrames(from->Frames());
}

void ProjectileLooks::DrawAbove(ResetOrderLayer* order, Transform* struck) {
    if (!order || !struck || struck->isDestroyed()) return;
    // Uses the struck sprite's layer and its order plus 10: order 5 gives 15. Objects without a
    // sprite leave the sorting unchanged.
    if (const auto* sprite = struck->GetComponent<SpriteRenderer>())
        order->SetSorting(sprite->sortingLayerID(), sprite->sortingOrder + 10);
}

void ProjectileLooks::SetActive(const InterfaceRef<IFrameAnimation>& animation, bool value) {
    if (Component* c = animation.component(); c && animation) c->gameObject()->SetActive(value);
}

}  // namespace veka
