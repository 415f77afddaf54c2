/*
 * Turns pointer input into throws, and sets up a scene for it from level data. A press becomes a
 * screen point, then a camera ray, an aim point and a launch. The setup reads the click and range
 * settings into local values, has the launcher and camera built, and wires them into a new
 * component. The overload that takes a file name wraps the other one and turns a content error
 * into a logged false.
 */
#include "throwing/ClickThrower.h"

#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/services/ContentFile.h"
#include "platform/services/Log.h"
#include "platform/ui/EventSystem.h"
#include "throwing/ContentValues.h"
#include "throwing/ProjectileManager.h"
#include "throwing/ThrowingRange.h"
#include "throwing/ThrowingSetup.h"

namespace veka {

namespace {

// Without a current event system nothing counts as interface, so the touch goes through as a
// throw.
bool OverInterface(int fingerId) {
    const EventSystem* events = EventSystem::current();
    return events && events->IsPointerOverGameObject(fingerId);
}

GameplayManager* FindMission(const Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (auto* mission = root->GetComponentInChildren<GameplayManager>(true)) return mission;
    return nullptr;
}

}  // namespace

void ClickThrower::Update() {
    // Only the frame in which a touch begins can throw; holding or dragging the finger adds no
    // more.
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began && !OverInterface(t.fingerId)) ThrowAt(t.position);
    if (Input::GetKeyDown(KeyCode::Space)) ThrowAt(Input::mousePosition());
}

bool ClickThrower::ThrowAt(const Vector2& screen) {
    ProjectileManager* to = launcher ? launcher.Get() : ProjectileManager::Instance();
    const Camera* eyes = camera ? camera.Get() : Camera::main();
    if (!to || !eyes) return false;
    const Ray ray = eyes->ScreenPointToRay(Vector3(screen, 0.f));
    RaycastHit hit;
    // A ray that strikes nothing within maxDistance still gives an aim, by default the point 15
    // units along it.
    const Vector3 aim = Physics::Raycast(ray, hit, settings.maxDistance, settings.aimMask)
                            ? hit.point
                            : ray.GetPoint(settings.planeDistance);
    const Transform* eye = eyes->transform();
    // The offset is turned by the camera's rotation, so the start keeps its place relative to the
    // view whichever way the camera faces.
    to->Throw(eye->position() + eye->rotation() * settings.startOffset, aim, settings.throwType, nullptr);
    return true;
}

void AddClickThrow(Scene& scene, const ContentNode& throwing) {
    // Everything is read before anything is built, so that a bad value leaves the scene as it was.
    ThrowingRange::Config range;
    if (throwing.Has("range")) range = ThrowingRange::Read(throwing["range"]);
    ClickSettings settings;
    if (throwing.Has("click")) {
        const ContentNode click = throwing["click"];
        if (click.Has("throwType")) {
            // The cast ties this list to ThrowType: the names must stay in the order of the enum's
            // values.
            settings.throwType = ThrowType(click["throwType"].Enum({"PARABOLA", "HOMING", "LINEAR", "NONE"}));
            // NONE is accepted by the name list above, so it has to be refused separately.
            if (settings.throwType == ThrowType::NONE) click["throwType"].Fail("PARABOLA, HOMING or LINEAR");
        }
        if (click.Has("startOffset")) settings.startOffset = ContentValues::Vec3(click["startOffset"]);
        if (click.Has("aimLayers")) settings.aimMask = ContentValues::Mask(click["aimLayers"]);
        settings.planeDistance = ContentValues::Float(click, "planeDistance", settings.planeDistance, 0.1f, 1000.f);
    }
    if (!throwing.Has("pool")) throwing["pool"].Fail("a pool of weapons to throw");
    ProjectileManager* launcher = ThrowingSetup::BuildLauncher(scene, throwing, FindMission(scene));
    Camera* camera = ThrowingRange::Build(scene, range);
    auto* thrower = scene.CreateGameObject("ClickThrower")->AddComponent<ClickThrower>();
    thrower->launcher = Ref<ProjectileManager>(launcher);
    thrower->camera = Ref<Camera>(camera);
    thrower->settings = settings;
}

bool AddClickThrow(Scene& scene, const std::string& levelFile) {
    try {
        const ContentFile file = ContentFile::Load(levelFile);
        AddClickThrow(scene, file.root()["throwing"]);
        return true;
    } catch (const ContentError& e) {
        // Only ContentError ends here; an exception of another type passes on to the caller.
        Log::Error(std::string("No throwing in this scene: ") + e.what());
        return false;
    }
}

}  // namespace veka
