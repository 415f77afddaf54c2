#pragma once
#include <string>

#include "levels/shared/ThrowingRangeLayout.h"

namespace veka {

class ContentNode;
class GameplayManager;
class Scene;
class Transform;

/// Adds a throwing range to a mission scene: straw dummies on stands at several depths that pop up and drop
/// (head, body and legs scored by their layers, a kunai aiming aid around the head, a screen-space shape for
/// the blowgun's darts), the shuriken, kunai and blowgun swipes chosen by buttons (keys 1, 2, 3), the breath
/// gauge and an infinite-breath power with its gauge (Space) for the blowgun. Every hit and miss reaches
/// `mission`. `throwing` is a level's "throwing" section (launcher, "pool", "spritePool", weapons, scenery);
/// the range's own values are `layout`. The swipes aim through the range's camera when it builds one (the
/// scene's main camera otherwise); the darts and their shapes use the main camera, so the range's camera
/// should be the main one ("main": true). Builds the scene's launchers, so it does not go with click throwing.
/// Throws `ContentError` on bad values, before it builds anything.
void BuildThrowingRange(Scene& scene, const ContentNode& throwing, const ThrowingRangeLayout& layout,
                        GameplayManager& mission, Transform& hud);
/// The same from the "throwing" and "throwingRange" sections of `data/<levelFile>`; a missing or damaged
/// file is logged and the scene goes on without a range (false).
bool BuildThrowingRange(Scene& scene, const std::string& levelFile, GameplayManager& mission, Transform& hud);

}  // namespace veka
