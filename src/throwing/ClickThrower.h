#pragma once
#include <string>

#include "common/TournamentTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"

namespace veka {

class Camera;
class ContentNode;
class ProjectileManager;
class Scene;

/// How a click throws.
struct ClickSettings {
    ThrowType throwType = ThrowType::PARABOLA;
    /// Where throws start, in the camera's axes.
    Vector3 startOffset{0.25f, -0.35f, 0.8f};
    /// What the pointer's ray can land on.
    LayerMask aimMask = LayerMask::GetMask({"Default", "MajorTarget", "Target", "MinorTarget", "ProjectionPlane", "Obstacle"});
    float maxDistance = 200.f;
    /// How far along the pointer's ray a throw at nothing lands.
    float planeDistance = 15.f;
};

/// Throws at the point under the pointer: a click or a touch (not over the interface), or Space at the
/// mouse. The aim is the first scenery under the pointer, else a point on the pointer's ray.
class ClickThrower : public Component {
public:
    /// The launcher; the scene's one when left empty.
    Ref<ProjectileManager> launcher;
    /// The camera aimed through; the main camera when left empty.
    Ref<Camera> camera;
    ClickSettings settings;

    void Update() override;
    /// A throw at a screen point (pixels, origin bottom-left); false without a camera or a launcher.
    bool ThrowAt(const Vector2& screen);
};

/// Adds click throwing to a scene from its level's "throwing" section: the range's camera and scenery,
/// the launcher with its pool, and a `ClickThrower` set by "click":
///
///     "click": {"throwType": "PARABOLA", "startOffset": [0.25, -0.35, 0.8], "aimLayers": ["Default"],
///               "planeDistance": 15}
///
/// Throws `ContentError` on bad values, before it builds anything.
void AddClickThrow(Scene& scene, const ContentNode& throwingData);
/// The same from the "throwing" section of `data/<levelFile>`; a missing or damaged file is logged and
/// the scene goes on without throwing (false).
bool AddClickThrow(Scene& scene, const std::string& levelFile);

}  // namespace veka
