#pragma once
#include <functional>
#include <string>
#include <vector>

#include "gestures/SlideSwipe3DGesture.h"
#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSimulator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TrailRenderer.h"
#include "powers/Blade.h"
#include "support/HeadlessFixture.h"

namespace veka::test {

/// A sword scene: an orthographic main camera looking along +Z (5 units up from the middle of the screen),
/// a 3D slide gesture with two blades and a mission controller; tests add what the blades cut.
class SwordFixture : public HeadlessFixture {
protected:
    SwordFixture() {
        sim = &InputSimulator::Install(*engine);
        // Trails sample their points in the drawing system.
        engine->AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
        engine->scenes().Register(0, "sword", [this](Scene&) {
            Scene::BuildScope scope;
            blades.clear();
            GameObject* cam = GameObject::Create("Camera");
            camera = cam->AddComponent<Camera>();
            camera->orthographic = true;
            camera->orthographicSize = 5.f;
            camera->isMainCamera = true;
            mission = GameObject::Create("Mission")->AddComponent<GameplayManager>();
            slide = GameObject::Create("Slide")->AddComponent<SlideSwipe3DGesture>();
            slide->projectionCamera = camera;
            slide->distanceToHit = 40.f;
            for (int i = 0; i < 2; ++i) {
                GameObject* go = GameObject::Create("Blade" + std::to_string(i + 1));
                go->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
                go->GetComponent<CircleCollider2D>()->SetTrigger(true);
                GameObject* trail = GameObject::Create("Trail", go->transform());
                auto* blade = go->AddComponent<Blade>();
                blade->tr = trail->AddComponent<TrailRenderer>();
                blade->currentBladeTrail = trail;
                blade->camera_ortho = camera;
                blade->gamePlayManager = mission;
                blade->_onHit.AddListener([this, i](int count) { strokes[size_t(i)].push_back(count); });
                blades.push_back(blade);
                slide->_bladeGesture.emplace_back(blade);
            }
            if (build) build();
        });
    }
    /// Loads the scene; `build` runs inside its build scope first.
    void Load() {
        engine->scenes().LoadScene(0);
        Step();
    }
    /// The screen point of a world point on the blades' plane.
    Vector2 Screen(float x, float y) const { return Vector2(camera->WorldToScreenPoint({x, y, 10.f})); }
    /// A sprite-like target the blades cut: a 2D box at (x, y).
    GameObject* Box2D(const std::string& name, float x, float y, float size = 0.5f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({x, y, 10.f});
        go->AddComponent<BoxCollider2D>()->SetSize({size, size});
        return go;
    }

    InputSimulator* sim = nullptr;
    Camera* camera = nullptr;
    GameplayManager* mission = nullptr;
    SlideSwipe3DGesture* slide = nullptr;
    std::vector<Blade*> blades;
    std::vector<int> strokes[2];
    std::function<void()> build;
};

}  // namespace veka::test
