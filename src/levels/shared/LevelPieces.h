#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "common/ScoringRules.h"
#include "common/TournamentTypes.h"
#include "mission/DifficultyManager.h"
#include "platform/core/Math.h"
#include "platform/services/ContentFile.h"

namespace veka {

class Animator;
class BoxCollider;
class Camera;
class GameObject;
class GameplayManager;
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
    /// Reads one mission section of a level for one mode; throws `ContentError` on a damaged value.
    using SectionReader = std::function<void(const ContentNode& root, uint32_t mission, DifficultyMode mode)>;
    /// Checks a throwing level's file at start-up: the mission interface, the range, the weapon, and every
    /// mission's section in every mode through `read`.
    static void CheckThrowingLevel(const char* file, const SectionReader& read);
    /// The stage of a throwing level from its file's root: the launcher of `mission`, the range with its
    /// camera (returned), the backdrop and the surface swipes aim on.
    static Camera* ThrowingStage(Scene& scene, const ContentNode& root, GameplayManager& mission);
    /// The difficulty's scoring rules and time limit of each mode, from `perMode` (returns a section's
    /// data holding `rules` and `time`).
    template <class F>
    static void ModeTables(DifficultyManager& difficulty, F&& perMode);
    /// Checks every number of level file `file` held under a field name of the shared bounds table, in every
    /// mission and mode alike (a number, or a non-empty list of them); throws `ContentError`.
    static void CheckBounds(const char* file);
    /// Sets trigger `name` and clears `opposite`, so that an unused trigger never fires later.
    static void Trigger(Animator* animator, const char* name, const char* opposite);
};

template <class F>
void LevelPieces::ModeTables(DifficultyManager& difficulty, F&& perMode) {
    for (int32_t m = 0; m < EnumCount<DifficultyMode>(); ++m) {
        const auto data = perMode(DifficultyMode(m));
        difficulty.scoringRules.push_back(data.rules);
        difficulty.chronometerTimes.push_back(data.time);
    }
}

}  // namespace veka
