/*
 * Writes or inverts the two flip flags of one SpriteRenderer, looked up on the same object at
 * Awake when none was assigned. The combined methods go through the per-axis ones, and without a
 * renderer the calls do nothing.
 */
#include "effects/SwitchFlipSprite.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace veka {

void SwitchFlipSprite::Awake() {
    if (!spriteRenderer) spriteRenderer = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
}

void SwitchFlipSprite::SetValueFlip(bool value) {
    SetValueFlipX(value);
    SetValueFlipY(value);
}

void SwitchFlipSprite::SetValueFlipX(bool value) {
    if (spriteRenderer) spriteRenderer->flipX = value;
}

void SwitchFlipSprite::SetValueFlipY(bool value) {
    if (spriteRenderer) spriteRenderer->flipY = value;
}

// Inverts each axis on its own, so unequal flags stay unequal: X on and Y off becomes X off and Y
// on.
void SwitchFlipSprite::SwitchValueFlip() {
    SwitchValueFlipX();
    SwitchValueFlipY();
}

void SwitchFlipSprite::SwitchValueFlipX() {
    if (spriteRenderer) spriteRenderer->flipX = !spriteRenderer->flipX;
}

void SwitchFlipSprite::SwitchValueFlipY() {
    if (spriteRenderer) spriteRenderer->flipY = !spriteRenderer->flipY;
}

}  // namespace veka
