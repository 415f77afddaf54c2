#pragma once
#include <vector>

#include "effects/IFrameAnimation.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "throwing/Projectile.h"

namespace veka {

class Animator;
class ResetOrderLayer;

/// A projectile drawn as sprites: a flight animation while it flies, stuck, impact and effect animations
/// shown by the scene at impact, and a drawing order raised above the sprite it strikes.
class Projectile2D : public Projectile {
public:
    InterfaceRef<IFrameAnimation> _spriteAnimation;
    InterfaceRef<IFrameAnimation> _stuckAnimation;
    InterfaceRef<IFrameAnimation> _impactAnimation;
    /// The impact animation used when the mission is the player's preferred weapon.
    InterfaceRef<IFrameAnimation> _preferedImpactAnimation;
    std::vector<InterfaceRef<IFrameAnimation>> _fxAnimations;
    std::vector<Ref<Animator>> _fxAnimator;
    Ref<ResetOrderLayer> _orderLayer;

    IFrameAnimation* SpriteAnimation() const { return _spriteAnimation.Get(); }
    IFrameAnimation* StuckAnimation() const { return _stuckAnimation.Get(); }
    IFrameAnimation* ImpactAnimation() const { return _impactAnimation.Get(); }
    IFrameAnimation* PreferedImpactAnimation() const { return _preferedImpactAnimation.Get(); }

    void Init() override;
    void Stop() override;
    void Hit(Transform* collider) override;
    void Throw(const Vector3& start, const Vector3& end) override;
    void Throw(const Vector3& start, Transform* end, const Vector3& endLocal, bool ignoreObstacle) override;
    /// Shows or hides the effect, impact and stuck animations' objects.
    void VisibleFX(bool value);

private:
    void PrepareSprites();
};

}  // namespace veka
