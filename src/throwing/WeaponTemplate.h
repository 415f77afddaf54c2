#pragma once
#include <string>
#include <utility>
#include <vector>

#include "common/TournamentTypes.h"
#include "effects/UpdateMode.h"
#include "platform/core/Math.h"
#include "throwing/SpeedCurve.h"

namespace veka {

class ContentNode;

/// How one kind of thrown weapon is built: its picture, trail, sounds, collider, laws of flight and surface
/// reactions. World weapons fly through the scene; sprite weapons are drawn stretched on the screen.
struct WeaponTemplate {
    enum class Family { World, Sprite };

    std::string name;
    Family family = Family::World;
    /// Resource path of the picture (a missing one shows the engine's placeholder).
    std::string picture;
    /// Size of the picture in world units.
    Vector2 size{0.3f, 0.3f};
    /// Keep the picture facing its launch (a spinning star) instead of turning it along the path (a blade).
    bool fixRotation = true;

    struct Trail {
        float time = 0.25f;
        float startWidth = 0.1f;
        float endWidth = 0.f;
        Color startColor{1, 1, 1, 0.8f};
        Color endColor{1, 1, 1, 0};
    } trail;
    /// Hide the trail at once when the weapon stops; otherwise after the trail's lifetime.
    bool instantHideTrail = false;

    struct Sounds {
        /// Paths under "SoundEffects/".
        std::string loopThrow;
        std::string impactDefault;
        float volume = 1.f;
    } sounds;

    /// Edge of the weapon's box collider (on the "Projectile" layer).
    float colliderSize = 0.2f;
    /// Layers the weapon can strike.
    std::vector<std::string> hitLayers{"Default", "MajorTarget", "Target", "MinorTarget", "Obstacle"};
    /// Look-ahead length of the impact detector.
    float lookAhead = 1.f;
    bool check2DCollsion = true;
    UpdateMode updateMode = UpdateMode::NORMAL;

    struct Flight {
        float gravity = 9.8f;
        float firingAngle = 10.f;
        float speed = 20.f;
        float damping = 4.f;
        float closestDistance = 0.1f;
        bool useDistanceMax = false;
        float distanceMax = 100.f;
        SpeedCurve speedCurve;
    };
    /// The laws the weapon carries, by throw type, with their values.
    std::vector<std::pair<ThrowType, Flight>> throwSimulations;

    struct Bounce {
        bool enabled = false;
        float bouncyAngle = 45.f;
        float bouncyRange = 1.5f;
        float angleProjectionPlane = 0.f;
    } bounce;

    /// Surface reactions by object tag: the reaction kind ("BounceImpact", "DisappearImpact", "PlantImpact",
    /// "RavenImpact", "WaterImpact", "WaterCascadeImpact", "Stuck2DImpact", "Stuck2DMaskImpact").
    std::vector<std::pair<std::string, std::string>> impacts;

    // Sprite weapons.
    /// The picture stretched from the throw point to the impact point.
    std::string streakPicture;
    Vector3 defaultScale{1, 1, 1};
    Vector3 minImpactScale{1, 1, 1};
    Vector3 maxImpactScale{1, 1, 1};
    std::vector<std::string> tagImpactMap;
    /// Seconds from the throw to the weapon's arrival (the throw animation's length).
    float throwTime = 0.12f;
    /// The animator controller of the throw in the animators' data format (JSON text); empty: made from
    /// `throwTime` and `tagImpactMap` (a "Throw" trigger, one "<tag>_impact" flag per tag and
    /// "Default_impact", the event "Impact" at the arrival).
    std::string animator;
    std::string AnimatorText() const;

    /// The built-in template of a weapon the levels use: "shuriken", "kunai", "arrow", "dart",
    /// "spriteShuriken", "spriteKunai"; false for another name.
    static bool BuiltIn(const std::string& name, WeaponTemplate& out);
    static const std::vector<std::string>& BuiltInNames();
    /// `base` with the values `node` gives; a value of the wrong type or out of range is a `ContentError`.
    static WeaponTemplate Read(const ContentNode& node, WeaponTemplate base);
};

}  // namespace veka
