#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "common/TournamentTypes.h"

namespace veka {

class BlowgunSwipeGesture;
class Camera;
class ContentNode;
class GameObject;
class GameplayManager;
class InfiniteBlow;
class JaugeManager;
class MissionSetup;
class Scene;
class Transform;
struct MissionHud;

/// What the blowgun levels share, each from a section of their level file: the flat camera, the backdrop,
/// the breath gauge and the swipe's tuning.
struct BlowgunStage {
    /// A mission's breath for one mode: each dart's cost, the rest between darts, the infinite-breath power.
    struct Breath {
        Vector2 rangeBlowEnergy{0.1f, 0.3f};
        float timeBetweenThrow = 0.4f;
        float infiniteReload = 15.f, infinitePlaying = 5.f;
    };

    /// The start-up check of a blowgun level: the mission interface, the file's camera and dart launcher, then
    /// `read` on every section in every mode.
    static void CheckSections(Level level, const std::function<void(const MissionSetup&)>& read);
    /// The mode's breath from the section ("rangeBlowEnergy" when it asks more of each dart) and the file's
    /// "scene" ("swipe", "infiniteBlow"); throws `ContentError`.
    static Breath ReadBreath(const MissionSetup& setup);
    /// The dart launcher from the file's "throwing", reporting to `mission`.
    static void DartLauncher(Scene& scene, const MissionSetup& setup, GameplayManager& mission);
    /// The infinite-breath power, played for `mission`.
    static InfiniteBlow* InfiniteBreath(Scene& scene, GameplayManager& mission, const Breath& breath);
    /// The breath gauge on the mission's play interface (it fades out with play at the mission's end), the one
    /// `infinite` fills.
    static JaugeManager* BreathGauge(GameplayManager& mission, const MissionHud& hud, InfiniteBlow& infinite);
    /// The orthographic main camera ("orthographicSize", "position", "background").
    static Camera* FlatCamera(Scene& scene, const ContentNode& camera);
    /// The scene's picture far behind everything ("picture", "position", "scale").
    static void Backdrop(Scene& scene, const ContentNode& background);
    /// A picture of the scenery drawn in `order` (higher: in front).
    static GameObject* Scenery(const std::string& name, Transform* parent, const std::string& picture, float scale,
                               int order);
    /// The breath gauge on the interface, refilled after a rest from the blowgun.
    static JaugeManager* BreathGauge(Transform* hud);
    /// The swipe's breath costs (`breath` and the swipe section's "slowDownPercent", "factorScreenLenght").
    static void Tune(BlowgunSwipeGesture& swipe, const ContentNode& swipeData, const Breath& breath, Camera* camera,
                     JaugeManager* gauge);
    /// A breath range from `node`: shortest and longest cost, 0 <= shortest <= longest <= 1; throws `ContentError`.
    static Vector2 BreathRange(const ContentNode& node);
};

}  // namespace veka
