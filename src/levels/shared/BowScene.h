#pragma once
#include <string>

#include "common/Mission.h"
#include "common/TournamentTypes.h"
#include "platform/core/Math.h"
#include "platform/services/ContentFile.h"

namespace veka {

class BowJoystickGesture;
class BowVolleyStaging;
class Camera;
class CounterInterface;
class DifficultyManager;
class GameObject;
class GameplayManager;
class Scene;
class TargetLife;
class Transform;
class ZoomBow;
struct BowMission;

/// What the shared part of a bow mission builds, for the level to add its targets.
struct BowRig {
    Camera* camera = nullptr;
    BowJoystickGesture* bow = nullptr;
    ZoomBow* zoom = nullptr;
    CounterInterface* counter = nullptr;
    /// The staging the volley power calls.
    BowVolleyStaging* staging = nullptr;
    /// The volley power's button, shown only to a character strong with the bow.
    GameObject* chainButton = nullptr;
    /// Parent of the level's targets and scenery.
    Transform* world = nullptr;
};

/// The mission to play in a bow level: the tournament's current one when it is of this level, else the first
/// authored mission of the level; none when the competitions have none.
std::optional<Mission> BowMissionOf(Level level);
/// The mode of the running game (NINJA outside one).
DifficultyMode BowMode();
/// The level file's section for `mission` ("missions"/<id>); the file names its missions by id.
ContentNode BowVariant(const ContentNode& root, const Mission& mission);

/// Builds a bow mission around `gameplay`: the interface (clock, target counter, pause, remarks, start
/// tutorial, result sheet, hidden lucky card), the camera and scenery of the level file's "throwing"
/// section, the background picture, the aiming and limit surfaces, the arrows' launcher, the bow with its
/// cross, joystick and draw button, the zoom power and its camera animation. `difficulty` gets the mode's
/// scoring rules and time. Throws `ContentError` on bad values.
BowRig BuildBowMission(Scene& scene, GameplayManager& gameplay, DifficultyManager& difficulty, BowMission& powers,
                       const ContentNode& root, const ContentNode& variant, const Mission& mission);

/// An archery target: a face picture with three scored rings (centre, ring, rim, by layer) that falls at
/// its first hit. Its auto-target and lightning points are its centre.
TargetLife* BuildArcheryTarget(Transform* parent, const std::string& name, const Vector3& position, float diameter,
                               const std::string& picture);

/// A moving target that goes past unhit (its animation's "EndAppear") costs `gameplay` a miss during play.
void MissWhenItGoesPast(TargetLife& target, GameplayManager& gameplay);

/// Checks the shared layout and the level file of a bow level, for every mode and mission.
void CheckBowLayout();

}  // namespace veka
