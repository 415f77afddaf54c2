#pragma once
#include <memory>

#include "throwing/WeaponTemplate.h"

namespace veka {

class AnimatorController;
class Projectile3D;
class ProjectileSprite;
class Transform;

/// Builds pool members from a weapon template, once per scene: every component the weapon needs and the
/// bindings of its contacts. Members are built inactive.
class ProjectileBuilder {
public:
    /// A world weapon under `parent`: the detector (with the tunnelling guard), one simulation per throw type,
    /// the bounce, the reactions by tag, sounds, collider, trail and picture.
    static Projectile3D* BuildWorld(const WeaponTemplate& weapon, Transform* parent, int index);
    /// A sprite weapon under `parent`: the stretched streak, the impact picture and the throw animator.
    static ProjectileSprite* BuildSprite(const WeaponTemplate& weapon, Transform* parent, int index,
                                         const std::shared_ptr<const AnimatorController>& controller);
    /// The throw animator of a sprite weapon; null (and a log line) when its text is bad.
    static std::shared_ptr<const AnimatorController> SpriteController(const WeaponTemplate& weapon);
};

}  // namespace veka
