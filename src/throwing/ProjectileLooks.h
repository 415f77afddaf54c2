#pragma once
#include "effects/IFrameAnimation.h"
#include "platform/core/InterfaceRef.h"

namespace veka {

class ResetOrderLayer;
class Transform;

/// What the sprite-drawn and mesh-drawn projectiles do alike with their pictures.
class ProjectileLooks {
public:
    /// The impact animation takes the preferred one's current picture and frames (both must exist).
    static void TakePreferedImpact(const InterfaceRef<IFrameAnimation>& impact,
                                   const InterfaceRef<IFrameAnimation>& prefered);
    /// Draws the projectile in front of the sprite of `struck`, if it has one.
    static void DrawAbove(ResetOrderLayer* order, Transform* struck);
    static void SetActive(const InterfaceRef<IFrameAnimation>& animation, bool value);
};

}  // namespace veka
