#pragma once
#include <cstdint>
#include <functional>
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
class GameplayManager;
struct MissionSetup;
class OtageSwipeGestureManager;
class Scene;
class Transform;

/// Small builders the levels share, each from a section of a level file.
struct LevelPieces {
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
    /// Checks a throwing level's file at start-up: the mission interface, the range, the weapon, and every
    /// mission's section in every mode through `read` (which throws `ContentError` on a damaged value).
    static void CheckThrowingLevel(Level level, const std::function<void(const MissionSetup&)>& read);
    /// The stage of a throwing level from its file's root: the launcher of `mission`, the range with its
    /// camera (returned), the backdrop and the surface swipes aim on.
    static Camera* ThrowingStage(Scene& scene, const ContentNode& root, GameplayManager& mission);
    /// Checks every number of level file `file` held under a field name of the shared bounds table, in every
    /// mission and mode alike (a number, or a non-empty list of them); throws `ContentError`.
    static void CheckBounds(const char* file);
    /// Sets trigger `name` and clears `opposite`, so that an unused trigger never fires later.
    static void Trigger(Animator* animator, const char* name, const char* opposite);
};

}  // namespace veka
