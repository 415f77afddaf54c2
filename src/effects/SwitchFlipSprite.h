#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class SpriteRenderer;

/// Sets or inverts the flips of a sprite (operations for scene events).
class SwitchFlipSprite : public Component {
public:
    /// The sprite flipped; its own object's renderer when left empty.
    Ref<SpriteRenderer> spriteRenderer;

    SwitchFlipSprite() { DisableFrameHooks(); }
    void Awake() override;

    void SetValueFlip(bool value);
    void SetValueFlipX(bool value);
    void SetValueFlipY(bool value);
    void SwitchValueFlip();
    void SwitchValueFlipX();
    void SwitchValueFlipY();
};

}  // namespace veka
