/*
 * Builds the pieces that throwing levels share (backdrop, aim surface, swipe input, the stage with
 * its camera) from sections of a level file, and checks the numbers in such files. The check walks
 * the whole JSON tree and compares fields by name with one table of ranges, whatever section they
 * sit in. For a throwing level that walk runs once, before the first mission setup goes to the
 * level's own reader. The builders then read their sections by name and create the objects, so a
 * field renamed in a builder must also be renamed in the table.
 */
#include "levels/shared/LevelPieces.h"
#include "levels/shared/MissionSetup.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

#include "gestures/OtageSwipeGestureManager.h"
#include "kit/LayoutFile.h"
#include "kit/SceneKit.h"
#include "levels/shared/MissionHud.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/ContentFile.h"
#include "platform/services/Log.h"
#include "throwing/ContentValues.h"
#include "throwing/ThrowingRange.h"
#include "throwing/ThrowingSetup.h"

namespace veka {

namespace {

/// The range of a level file's numbers by field name, wherever the field sits; `whole` asks for integers.
struct FieldBound {
    // Compared with the JSON key as a whole and case by case, so two spellings of a name need two
    // rows.
    const char* field;
    // Both ends are allowed values.
    double min, max;
    bool whole = false;
    bool orSection = false;  // the name also stands for a section (an object) elsewhere
};

constexpr double kWorld = 1000.;  // world units: far beyond any stage, short of what physics loses
// A field without a row here is not range-checked, though the walk still goes down into it. A row
// applies to every section that uses the name, so narrowing a range for one level narrows it for
// the others too. The last two flags default to false; rows such as "pool" set both, being a whole
// number in one place and a section in another.
constexpr FieldBound kFieldBounds[] = {
    {"position", -kWorld, kWorld}, {"positions", -kWorld, kWorld}, {"spots", -kWorld, kWorld},
    {"points", -kWorld, kWorld}, {"route", -kWorld, kWorld}, {"center", -kWorld, kWorld}, {"knots", -kWorld, kWorld},
    {"ahead", -kWorld, kWorld}, {"flipSpeed", 0., 10000.}, {"throwAngle", -360., 360.},
    {"offset", -kWorld, kWorld}, {"passX", -kWorld, kWorld}, {"y", -kWorld, kWorld},
    {"scale", 0.001, 100.}, {"size", 0.001, kWorld}, {"tileSize", 0.01, kWorld}, {"lean", -90., 90.}, {"hitSize", 0.001, kWorld}, {"diameter", 0.01, 100.},
    {"radius", 0.001, 100.}, {"width", 0.001, 10.}, {"height", 0.001, 100.}, {"reveal", 0.001, 100.},
    {"blastRadius", 0.01, 100.}, {"splashSize", 0.01, 100.}, {"sleeperSize", 0.01, 100.},
    {"color", 0., 1.}, {"startColor", 0., 1.}, {"endColor", 0., 1.}, {"lostColor", 0., 1.},
    {"railColor", 0., 1.}, {"sleeperColor", 0., 1.}, {"background", 0., 1., false, true},
    {"volume", 0., 1.}, {"loopVolume", 0., 1.}, {"railVolume", 0., 1.}, {"throwVolume", 0., 1.},
    {"volumeMoulin", 0., 1.}, {"volumeRail", 0., 1.},
    {"time", 0.01, 3600.}, {"reloadTime", 0., 600.}, {"playingTime", 0., 600.}, {"zoomReloadTime", 0., 600.},
    {"zoomPlayingTime", 0., 600.}, {"timeBetweenThrow", 0., 10.}, {"secondBetweenThrow", 0.01, 60.},
    {"secondBeetweenThrow", 0.01, 60.}, {"secondBetweenInvokeTarget", 0.01, 60.}, {"remarkSeconds", 0., 60.},
    {"bonusSeconds", 0., 600.}, {"bonusTime", 0., 600.}, {"bonusTimes", 0., 600.}, {"delay", 0., 600.},
    {"upSeconds", 0.01, 600.}, {"downSeconds", 0.01, 600.}, {"restSeconds", 0., 600.}, {"comboSeconds", 0., 60.},
    {"endAfter", 0., 60.}, {"period", 0.01, 60.}, {"cameraPeriod", 0.01, 60.}, {"firstThrow", 0., 60.},
    {"seconds", 0., 600.}, {"timeAppear", 0.1, 60.}, {"timeDisappear", 0., 60.},
    {"speed", 0., 10000.}, {"speedScene", 0.01, 100.}, {"speedTargets", 0.01, 100.},
    {"targetsSpeed", 0.01, 100.}, {"intervalSpeedTargets", 0.01, 100.}, {"gravity", 0., 1000.},
    {"count", 1, 64, true}, {"amountProjectileInScene", 1, 64, true}, {"amountSamurai", 1, 64, true},
    {"amountGeisha", 0, 64, true}, {"amountTargetRail", 1, 64, true}, {"amountThrowShuriken", 1, 64, true},
    {"pool", 1, 64, true, true}, {"poolPerFood", 1, 64, true}, {"shots", 1, 64, true}, {"trails", 1, 64, true},
    {"waves", 1, 64, true}, {"health", 1, 100, true}, {"hearts", 1, 100, true, true}, {"damage", 0., 100.},
    {"blades", 1, 16, true}, {"maxSwipe", 1, 10, true}, {"comboCuts", 1, 100, true},
    {"weakMaxCuts", 1, 100, true}, {"numberTargetToCut", 1, 1000, true}, {"luckyCardBonus", 0, 1000, true},
    {"maxScore", 1, 1000000, true},
    {"scoreDecrementByMiss", 0., 100000.}, {"scoreDecrementByMinorMiss", 0., 100000.},
    {"startDecrementScoreTime", 0., 100000.}, {"tickDecrementScoreTime", 0.01, 100000.},
    {"tickDecrementScore", 0., 100000.}, {"scoreBySlash", 0., 100000.}, {"multiplicatorSlashCombo", 0., 1000.},
    {"fieldOfView", 1., 179.}, {"orthographicSize", 0.01, kWorld}, {"aimDistance", 0.01, kWorld},
    {"distanceMax", 0.01, kWorld}, {"depth", 0., kWorld}, {"throwDepth", 0., kWorld}, {"lookAhead", 0., kWorld},
    {"drawPixels", 1., 100000.}, {"minimumDistance", 0., 100000.}, {"distanceToHit", 0., 100000.},
    {"maxScale", 0.01, 100.}, {"minAspect", 0.1, 10.}, {"endLine", 0., 1.}, {"endLineRangeX", 0., 1.},
    {"startOnViewPort", 0., 1.}, {"startSwipeLine", 0., 1.}, {"endSwipeLine", 0., 1.}, {"hand", 0., 1.},
    {"cutShareToWin", 0., 1.}, {"minimumPower", 0., 1.}, {"nearPower", 0., 1.}, {"maxOverPower", 0., 10.},
    {"rangeBlowEnergy", 0., 1.}, {"start", 0., 1.}, {"rotation", -3600., 3600.}, {"luckyCard", -100000., 100000.}, {"luckyCardPhone", -100000., 100000.},
    {"luckyCardTablet", -100000., 100000.},
};

// Used for the limits in error messages. The %g format keeps six significant digits and drops
// trailing zeros: 0.01 stays "0.01", while 1000000 becomes "1e+06".
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

/// Every number of `node` (a number, or a non-empty list of them at any depth) within `bound`.
void CheckNumbers(const ContentNode& node, const FieldBound& bound) {
    const auto& json = node.json();
    if (json.is_array()) {
        // Without this an empty list would pass, since the loop below would have nothing to test.
        if (json.empty()) node.Fail("a number or a list of numbers");
        for (const ContentNode& item : node.Items()) CheckNumbers(item, bound);
        return;
    }
    if (!json.is_number()) node.Fail("a number or a list of numbers");
    const double v = node.Float();  // within the range of a float first
    // The range test is written as a negated "inside", so a NaN, which fails every comparison, is
    // refused as well. With a whole-number bound of 1 to 64, 64 passes, 65 is out of range, and
    // 2.5 fails because its floor is 2.
    if (!(v >= bound.min && v <= bound.max) || (bound.whole && v != std::floor(v)))
        node.Fail(std::string(bound.whole ? "an integer" : "a number") + " from " + Number(bound.min) + " to " +
                  Number(bound.max));
}

// Goes depth first through objects and lists, and stops at plain values. Only keys that are
// present get looked at, so a missing field goes unnoticed here and has to be caught by the code
// that reads it.
void CheckFields(const ContentNode& node) {
    const auto& json = node.json();
    if (json.is_array()) {
        for (const ContentNode& item : node.Items()) CheckFields(item);
        return;
    }
    if (!json.is_object()) return;
    for (const auto& [key, value] : json.items()) {
        const ContentNode child = node[key];
        // The loop does not stop at a match, so if a name had two rows both would apply. The
        // section exception covers objects only: "background" may be a colour list or an object,
        // but a string there still fails. For a row without that flag, an object fails too.
        for (const FieldBound& bound : kFieldBounds)
            if (key == bound.field && !(bound.orSection && value.is_object())) CheckNumbers(child, bound);
        // Needed even after a match: a "background" section skipped above still has its own
        // "position" and "scale" to check.
        CheckFields(child);
    }
}

}  // namespace

// The scale goes on an inner child and the outer object is returned, so colliders or children
// added to the result keep their own size whatever the picture's scale.
GameObject* LevelPieces::Picture(const std::string& name, Transform* parent, const std::string& picture, float scale) {
    GameObject* go = GameObject::Create(name, parent);
    GameObject* shape = GameObject::Create("Picture", go->transform());
    shape->transform()->SetLocalScale({scale, scale, scale});
    shape->AddComponent<SpriteRenderer>()->SetSprite(picture);
    return go;
}

BoxCollider* LevelPieces::HitBox(GameObject& object, const Vector3& size) {
    auto* box = object.AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

void LevelPieces::Backdrop(Scene& scene, const ContentNode& background) {
    GameObject* back = scene.CreateGameObject("Backdrop");
    back->transform()->SetPosition(ContentValues::Vec3(background["position"]));
    const float scale = background["scale"].Float();
    GameObject* picture = Picture("Picture", back->transform(), background["picture"].String(), scale);
    // The renderer sits on the inner child, hence the search through children. The low order draws
    // the picture behind sprites of a higher order in the same sorting layer.
    picture->GetComponentInChildren<SpriteRenderer>()->sortingOrder = -100;
    back->SetTag("Wood");
    // The box has a fixed size and hangs on the unscaled outer object, so changing the picture or
    // its scale in the level file does not change the area that can be hit.
    HitBox(*back, {80.f, 50.f, 0.2f});
}

void LevelPieces::AimSurface(Scene& scene, const ContentNode& surface) {
    GameObject* go = scene.CreateGameObject("AimSurface");
    go->SetLayer(Layers::ProjectionPlane);
    go->transform()->SetPosition(ContentValues::Vec3(surface["position"]));
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(ContentValues::Vec3(surface["size"]));
    box->SetTrigger(true);  // throws fly through it
}

// The delay between throws comes from the caller, while the other settings come from the section
// `s`. The camera is only stored here, so it must outlive the swipe object's use of it.
OtageSwipeGestureManager* LevelPieces::ShurikenSwipe(Scene& scene, const ContentNode& s, Camera* camera,
                                                     float timeBetweenThrow) {
    auto* swipe = scene.CreateGameObject("ShurikenSwipe")->AddComponent<OtageSwipeGestureManager>();
    swipe->projectionCamera = camera;
    swipe->startSwipeLine = ContentValues::Vec2(s["startSwipeLine"]);
    swipe->endSwipeLine = ContentValues::Vec2(s["endSwipeLine"]);
    swipe->timeBetweenThrow = timeBetweenThrow;
    swipe->multiplyVelocity = s["multiplyVelocity"].Float();
    // Same limits as the "maxSwipe" row of the bounds table; change the two together.
    swipe->maxSwipe = s["maxSwipe"].Int(1, 10);
    return swipe;
}

// Checks ranges only: a layout file that lacks a field still passes.
void LevelPieces::CheckBounds(const char* file) { CheckFields(LayoutFile::Load(file)->root()); }

void LevelPieces::Trigger(Animator* animator, const char* name, const char* opposite) {
    if (!animator) return;
    // A trigger stays set until a transition uses it up. Clearing the opposite one first keeps an
    // earlier request, such as a pending "close" before an "open", from firing afterwards and
    // undoing this one.
    animator->ResetTrigger(opposite);
    animator->SetTrigger(name);
}

void LevelPieces::CheckThrowingLevel(Level level, const std::function<void(const MissionSetup&)>& read) {
    MissionHud::Check();
    bool stageChecked = false;
    MissionSetup::CheckSections(level, [&](const MissionSetup& setup) {
        // The stage sections belong to the level file's root rather than to one mission, so they
        // are checked with the first setup only. The range walk comes first, so the two readers
        // after it meet numbers already held to the table. Their results are dropped; they run for
        // their own checks.
        if (!stageChecked) {
            const ContentNode root = setup.root();
            CheckFields(root);
            ThrowingRange::Read(root["throwing"]["range"]);
            ThrowingSetup::Weapon(root["throwing"], root["throwing"]["pool"]["weapon"]);
            stageChecked = true;
        }
        // Runs for every setup, the first included, and always after the stage has been checked.
        read(setup);
    });
}

// Reads the same "range" section that the level check reads, then adds the backdrop and aim
// surface from "scene". The returned camera is the one the range built, for callers that need it,
// for instance as the swipe's projection camera.
Camera* LevelPieces::ThrowingStage(Scene& scene, const ContentNode& root, GameplayManager& mission) {
    const ContentNode throwing = root["throwing"];
    ThrowingSetup::BuildLauncher(scene, throwing, &mission);
    Camera* camera = ThrowingRange::Build(scene, ThrowingRange::Read(throwing["range"]));
    Backdrop(scene, root["scene"]["background"]);
    AimSurface(scene, root["scene"]["aimSurface"]);
    return camera;
}

}  // namespace veka
