/*
 * Dresses pooled ghosts as copies of a sprite. CopyRender runs each time a ghost is laid and must
 * set or undo everything an earlier use left behind, since the mask may have been set or emptied
 * meanwhile.
 */
#include "effects/GhostSprites.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteMask.h"

namespace veka {

// The mask sits on the ghost's first child, so no other child may be put before it.
SpriteMask* GhostSprites::MaskOf(const GameObject& ghost) {
    return ghost.childCount() > 0 ? ghost.child(0)->GetComponent<SpriteMask>() : nullptr;
}

SpriteRenderer* GhostSprites::CustomizeGhost(SpriteRenderer* render, Color tint) {
    render->color = tint;
    return render;
}

SpriteRenderer* GhostSprites::CopyRender(SpriteRenderer* render) {
    GameObject& ghost = *render->gameObject();
    render->sprite = _sprite ? _sprite : character->sprite;
    render->flipX = character->flipX;
    render->flipY = character->flipY;
    render->SetSortingLayerID(character->sortingLayerID());
    render->sortingOrder = ghostSpriteSortingOrder;
    auto* group = ghost.GetComponent<SortingGroup>();
    if (!_mask) {
        render->maskInteraction = SpriteMaskInteraction::None;
        // A reused ghost may still have the group from a masked use.
        if (group) group->SetEnabled(false);
        return render;
    }
    SpriteMask* mask = MaskOf(ghost);
    // Made once per ghost, then found again by MaskOf on later uses.
    if (!mask) {
        GameObject* holder = ghost.scene()->CreateGameObject(gameObject()->name() + " - GhostSprite - Mask",
                                                             ghost.transform());
        mask = holder->AddComponent<SpriteMask>();
    }
    mask->sprite = _mask;
    mask->transform()->SetLocalPosition(_maskLocalPosition);
    mask->SetEnabled(true);
    if (!group) group = ghost.AddComponent<SortingGroup>();
    group->SetSortingLayerID(character->sortingLayerID());
    // The group takes the character's order, while `ghostSpriteSortingOrder` stays on the renderer
    // within it.
    group->sortingOrder = character->sortingOrder;
    group->SetEnabled(true);
    render->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    return render;
}

void GhostSprites::HideGhost(GameObject& ghost) {
    GhostEffect<SpriteRenderer>::HideGhost(ghost);
    // The base class switches off only the ghost's own renderer, not the mask on its child.
    if (SpriteMask* mask = MaskOf(ghost)) mask->SetEnabled(false);
}

}  // namespace veka
