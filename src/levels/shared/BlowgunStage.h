#pragma once
#include <string>

#include "platform/core/Math.h"

namespace veka {

class BlowgunSwipeGesture;
class Camera;
class ContentNode;
class GameObject;
class JaugeManager;
class Scene;
class Transform;

/// What the blowgun levels share, each from a section of their level file: the flat camera, the backdrop,
/// the breath gauge and the swipe's tuning.
struct BlowgunStage {
    /// The orthographic main camera ("orthographicSize", "position", "background").
    static Camera* FlatCamera(Scene& scene, const ContentNode& camera);
    /// The scene's picture far behind everything ("picture", "position", "scale").
    static void Backdrop(Scene& scene, const ContentNode& background);
    /// A picture of the scenery drawn in `order` (higher: in front).
    static GameObject* Scenery(const std::string& name, Transform* parent, const std::string& picture, float scale,
                               int order);
    /// The breath gauge on the interface, refilled after a rest from the blowgun.
    static JaugeManager* BreathGauge(Transform* hud);
    /// The swipe's breath costs ("rangeBlowEnergy", "slowDownPercent", "factorScreenLenght").
    static void Tune(BlowgunSwipeGesture& swipe, const ContentNode& swipeData, Vector2 rangeBlowEnergy,
                     float timeBetweenThrow, Camera* camera, JaugeManager* breath);
    /// A breath range from `node`: shortest and longest cost, 0 <= shortest <= longest <= 1; throws `ContentError`.
    static Vector2 BreathRange(const ContentNode& node);
};

}  // namespace veka
