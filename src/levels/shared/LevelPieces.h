#pragma once
#include <cstdint>
#include <string>

#include "common/ScoringRules.h"
#include "common/TournamentTypes.h"
#include "platform/core/Math.h"
#include "platform/services/ContentFile.h"

namespace veka {

class Animator;
class BoxCollider;
class Camera;
class GameObject;
class OtageSwipeGestureManager;
class Scene;
class Transform;

/// Small builders the levels share, each from a section of a level file.
struct LevelPieces {
    /// The mission's scoring rules for `mode` from per-mode arrays named after the rules' fields.
    static ScoringRules ReadRules(const ContentNode& rules, DifficultyMode mode);
    /// A world picture of `scale` under `parent`.
    static GameObject* Picture(const std::string& name, Transform* parent, const std::string& picture, float scale);
    /// A solid box of `size` (in the object's axes, unscaled) that throws strike.
    static BoxCollider* HitBox(GameObject& object, const Vector3& size);
    /// The scene's backdrop far behind everything ("picture", "position", "scale"); throws stick in it.
    static void Backdrop(Scene& scene, const ContentNode& background);
    /// The invisible surface swipes aim on ("position", "size").
    static void AimSurface(Scene& scene, const ContentNode& surface);
    /// The shuriken swipe ("startSwipeLine", "endSwipeLine", "multiplyVelocity", "maxSwipe").
    static OtageSwipeGestureManager* ShurikenSwipe(Scene& scene, const ContentNode& swipe, Camera* camera,
                                                   float timeBetweenThrow);
    /// The section of mission `id` under "missions"; a mission without one plays the first section (logged).
    static ContentNode MissionSection(const ContentNode& missions, uint32_t id);
    /// Sets trigger `name` and clears `opposite`, so that an unused trigger never fires later.
    static void Trigger(Animator* animator, const char* name, const char* opposite);
};

}  // namespace veka
