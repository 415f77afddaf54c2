#include "levels/shared/LevelPieces.h"
#include "levels/shared/MissionSetup.h"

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
    picture->GetComponentInChildren<SpriteRenderer>()->sortingOrder = -100;
    back->SetTag("Wood");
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

OtageSwipeGestureManager* LevelPieces::ShurikenSwipe(Scene& scene, const ContentNode& s, Camera* camera,
                                                     float timeBetweenThrow) {
    auto* swipe = scene.CreateGameObject("ShurikenSwipe")->AddComponent<OtageSwipeGestureManager>();
    swipe->projectionCamera = camera;
    swipe->startSwipeLine = ContentValues::Vec2(s["startSwipeLine"]);
    swipe->endSwipeLine = ContentValues::Vec2(s["endSwipeLine"]);
    swipe->timeBetweenThrow = timeBetweenThrow;
    swipe->multiplyVelocity = s["multiplyVelocity"].Float();
    swipe->maxSwipe = s["maxSwipe"].Int(1, 10);
    return swipe;
}

void LevelPieces::Trigger(Animator* animator, const char* name, const char* opposite) {
    if (!animator) return;
    animator->ResetTrigger(opposite);
    animator->SetTrigger(name);
}

void LevelPieces::CheckThrowingLevel(Level level, const std::function<void(const MissionSetup&)>& read) {
    MissionHud::Check();
    bool stageChecked = false;
    MissionSetup::CheckSections(level, [&](const MissionSetup& setup) {
        if (!stageChecked) {
            const ContentNode root = setup.root();
            ThrowingRange::Read(root["throwing"]["range"]);
            ThrowingSetup::Weapon(root["throwing"], root["throwing"]["pool"]["weapon"]);
            stageChecked = true;
        }
        read(setup);
    });
}

Camera* LevelPieces::ThrowingStage(Scene& scene, const ContentNode& root, GameplayManager& mission) {
    const ContentNode throwing = root["throwing"];
    ThrowingSetup::BuildLauncher(scene, throwing, &mission);
    Camera* camera = ThrowingRange::Build(scene, ThrowingRange::Read(throwing["range"]));
    Backdrop(scene, root["scene"]["background"]);
    AimSurface(scene, root["scene"]["aimSurface"]);
    return camera;
}

}  // namespace veka
