#pragma once
#include <vector>

#include "effects/IFrameAnimation.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "throwing/Projectile.h"

namespace veka {

class Animator;
class GameObject;
class Renderer;
class ResetOrderLayer;

/// A projectile drawn by one renderer (a mesh, or a picture standing in the world) that stays visible where
/// it strikes, with stuck, impact and effect visuals shown by the scene at impact.
class Projectile3D : public Projectile {
public:
    Ref<veka::Renderer> _renderer;
    InterfaceRef<IFrameAnimation> _stuckAnimation;
    InterfaceRef<IFrameAnimation> _impactAnimation;
    InterfaceRef<IFrameAnimation> _preferedImpactAnimation;
    std::vector<InterfaceRef<IFrameAnimation>> _fxAnimations;
    std::vector<Ref<Animator>> _fxAnimator;
    std::vector<Ref<GameObject>> _fxOther;
    Ref<ResetOrderLayer> _orderLayer;

    veka::Renderer* Renderer() const;
    IFrameAnimation* StuckAnimation() const { return _stuckAnimation.Get(); }
    IFrameAnimation* ImpactAnimation() const { return _impactAnimation.Get(); }

    void Init() override;
    void Hit(Transform* collider) override;
    void Throw(const Vector3& start, const Vector3& end) override;
    void Throw(const Vector3& start, Transform* end, const Vector3& endLocal, bool ignoreObstacle) override;
    void ResetProjectile() override;
    /// Shows or hides the effect objects and the impact and stuck visuals.
    void VisibleFX(bool value);

private:
    void PrepareLooks();
};

}  // namespace veka
