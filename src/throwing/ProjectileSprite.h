#pragma once
#include <string>
#include <vector>

#include "effects/UpdateMode.h"
#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"
#include "throwing/ITargetSprite.h"

namespace veka {

class Animator;
class Collider2D;
class Transform;

/// The weapon of the screen-space missions: a throw is one sprite stretched on the screen from the throw
/// point to the impact point, animated by a throw trigger and an impact flag chosen by what was struck. The
/// struck sprite target is found in advance by a point test at the end point. Screen points are pixels with
/// z the depth in front of the main camera.
class ProjectileSprite : public Component {
public:
    UpdateMode updateMode = UpdateMode::NORMAL;
    /// Layers of the point test when no mask is given (the 2D launcher sets it).
    LayerMask layerMaskHit = LayerMask::kEverything;
    /// Placed at the throw point and turned towards the impact point.
    Ref<Transform> positionTranform;
    /// Stretched along its local Y to reach the impact point.
    Ref<Transform> scaleTransform;
    Ref<veka::Animator> animator;
    /// Scale of `scaleTransform` for a throw as long as the screen is high.
    Vector3 defaultScale{1, 1, 1};
    /// Keep the struck target's impact marker where it is instead of moving it to the struck point.
    bool fixImpactTarget = true;
    Ref<Transform> impactTransform;
    Vector3 minImpactScale{1, 1, 1};
    Vector3 maxImpactScale{1, 1, 1};
    /// Tags with an impact animation of their own ("<tag>_impact"); others use "Default_impact".
    std::vector<std::string> tagImpactMap;

    virtual void Simulate(float deltatime);
    virtual void Throw(const Vector3& startScreen, const Vector3& endScreen, const std::string& nameThrowTrigger,
                       const std::string& tagElementHit);
    /// The aimed throw: true when a live sprite target will be struck.
    virtual bool ThrowRay(const Vector3& startScreen, const Vector3& endScreen, const std::string& nameThrowTrigger,
                          int layermask);
    virtual void ThrowStatic(const Vector3& startScreen, const Vector3& endScreen, const std::string& nameThrowTrigger,
                             const std::string& tagElementHit);
    virtual void ThrowDynamique(const Vector3& startScreen, Transform* end, const std::string& nameThrowTrigger,
                                const std::string& tagElementHit);
    /// The weapon arrives (called by the throw animation).
    virtual void Impact();

    void UpdateSpriteTransform(const Vector3& startScreen, const Vector3& endScreen);
    void SetImpactParameter(const std::string& tagElementHit);
    /// Called by the 2D launcher at scene start: the projectile waits inactive.
    void Init();
    /// The world height of the screen at the main camera's near plane.
    float GetHeighScreenInWorld() const;

    bool isThrowing() const { return _isThrowing; }
    bool isDynamique() const { return _isDynamique; }
    const std::string& impactParameter() const { return _impactParameter; }
    ITargetSprite* targetToHit() const { return _targetToHit.Get(); }
    Transform* endTransform() const { return _endTransform.Get(); }
    const Vector3& startScreen() const { return _startScreen; }
    const Vector3& endScreen() const { return _endScreen; }

    void Awake() override;
    void Update() override;

private:
    bool Ready() const;
    Vector3 _startScreen{0, 0, 0};
    Vector3 _endScreen{0, 0, 0};
    Ref<Transform> _endTransform;
    bool _isThrowing = false;
    bool _isDynamique = false;
    std::string _impactParameter = "Default_impact";
    InterfaceRef<ITargetSprite> _targetToHit;
    std::vector<Collider2D*> found_;
};

}  // namespace veka
