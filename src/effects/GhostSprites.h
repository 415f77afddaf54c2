#pragma once
#include <memory>

#include "effects/GhostEffect.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace veka {

class SpriteMask;

/// A ghost trail of a world sprite: each ghost shows the sprite of the moment (or `_sprite`), flipped alike,
/// optionally clipped by `_mask`.
class GhostSprites : public GhostEffect<SpriteRenderer> {
public:
    /// A fixed picture for the ghosts; the object's current sprite when empty.
    std::shared_ptr<Sprite> _sprite;
    /// A mask picture the ghosts are drawn inside; none when empty.
    std::shared_ptr<Sprite> _mask;
    Vector3 _maskLocalPosition{0, 0, 0};

protected:
    SpriteRenderer* CustomizeGhost(SpriteRenderer* render, Color tint) override;
    SpriteRenderer* CopyRender(SpriteRenderer* render) override;
    void HideGhost(GameObject& ghost) override;

private:
    static SpriteMask* MaskOf(const GameObject& ghost);
};

}  // namespace veka
