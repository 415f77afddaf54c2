#pragma once
#include <string>

#include "throwing/WeaponTemplate.h"

namespace veka {

class ContentNode;
class GameplayManager;
class ProjectileManager;
class ProjectileManager2D;
class Scene;
class Transform;

/// What the "throwing" section of a level file builds, once per scene: the weapon of each pool (its built-in
/// template with the section's changes), the pools and their launchers.
///
///     "throwing": {
///       "launcher": {"defaultThrowtype": "PARABOLA", "amountProjectileInScene": 10, "reportHits": true},
///       "pool": {"weapon": "shuriken", "count": 10},
///       "spritePool": {"weapon": "spriteShuriken", "count": 6, "layerMaskHit": ["Target"]},
///       "weapons": {"shuriken": { ...changes to the template... }}
///     }
class ThrowingSetup {
public:
    /// The weapon `name` names: a built-in template, changed by the section's "weapons"/<name> when given.
    static WeaponTemplate Weapon(const ContentNode& throwing, const ContentNode& name);
    /// The launcher and its pool of world weapons ("launcher" and "pool"), under a new object; none without a
    /// "pool". Throws `ContentError` on bad values.
    static ProjectileManager* BuildLauncher(Scene& scene, const ContentNode& throwing, GameplayManager* mission);
    /// The 2D launcher and its pool of sprite weapons ("spritePool"); none without one.
    static ProjectileManager2D* BuildSpriteLauncher(Scene& scene, const ContentNode& throwing, GameplayManager* mission);
    /// Most members a pool may have.
    static constexpr int kMaxPool = 256;
};

}  // namespace veka
