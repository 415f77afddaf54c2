/*
 * Provides the shared ground for the throwing tests: a headless engine with a camera, scenery
 * boxes, weapons from the built-in templates, and launchers with filled pools. A test usually
 * places its scenery, creates a mission probe if it wants the reports, passes the probe to
 * Launcher and then steps the engine. Launcher hands the probe to the launcher as its gameplay
 * manager, and the weapons' results come back through the probe's two lists.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "support/HeadlessFixture.h"
#include "throwing/ProjectileBuilder.h"
#include "throwing/ProjectileManager.h"
#include "throwing/Projectile3D.h"
#include "throwing/WeaponTemplate.h"

namespace veka::test {

/// A mission controller that keeps the reports it receives, in order ("GoodHit", "MinorMissed", "Missed").
class MissionProbe : public GameplayManager {
public:
    // Filled by the overrides below, which record the call and do not pass it on to the base
    // class. The forms with and without a point leave the same text.
    std::vector<std::string> reports;
    // Filled through the onHitReport event, so it also holds the hit class, the target and the
    // point.
    std::vector<HitReport> typed;
    void Awake() override {
        GameplayManager::Awake();
        onHitReport.AddListener([this](HitReport r) { typed.push_back(r); });
    }
    void GoodHit(const Vector3&) override { reports.push_back("GoodHit"); }
    void MinorMissed(const Vector3&) override { reports.push_back("MinorMissed"); }
    void MinorMissed() override { reports.push_back("MinorMissed"); }
    void Missed(const Vector3&) override { reports.push_back("Missed"); }
    void Missed() override { reports.push_back("Missed"); }
};

/// Headless engine with real Bullet and Box2D worlds, a main camera at the origin looking along +Z, and
/// helpers for scenery, weapons and launchers.
class ThrowingFixture : public HeadlessFixture {
protected:
    ThrowingFixture() {
        engine->AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));  // trails sample
        GameObject* eye = GameObject::Create("Main Camera");
        // Tagged as the main camera, so that code asking for the scene's main camera finds this
        // one.
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
    }

    BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size, int layer = Layers::Default,
                     const std::string& tag = "Untagged") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->SetLayer(layer);
        go->SetTag(tag);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    MissionProbe* Mission() { return GameObject::Create("Mission")->AddComponent<MissionProbe>(); }

    static WeaponTemplate Weapon(const std::string& name = "shuriken") {
        WeaponTemplate w;
        // A failed lookup marks the test as failed but does not end it; the template is returned
        // all the same.
        EXPECT_TRUE(WeaponTemplate::BuiltIn(name, w)) << name;
        // Emptied so that the weapons are built without sounds and the tests need no audio.
        w.sounds = {};
        return w;
    }

    /// A pool of `count` weapons under one launcher (its members wake inactive).
    ProjectileManager* Launcher(int count, MissionProbe* mission = nullptr, int amount = -1,
                                const WeaponTemplate& weapon = Weapon()) {
        Scene::BuildScope scope;  // the launcher wakes with its pool
        GameObject* root = GameObject::Create("Projectiles");
        auto* launcher = root->AddComponent<ProjectileManager>();
        // A negative amount means the whole pool. Launcher(10) allows all 10, while Launcher(10,
        // nullptr, 3) allows the first 3.
        launcher->amountProjectileInScene = amount < 0 ? count : amount;
        // With no mission this is an empty reference, and the launcher has nobody to report to.
        launcher->_gamePlayManager = Ref<GameplayManager>(mission);
        for (int i = 0; i < count; ++i)
            launcher->protectilesPool.push_back(
                Ref<Projectile>(ProjectileBuilder::BuildWorld(weapon, root->transform(), i)));
        return launcher;
    }

    static Projectile3D* Member(ProjectileManager* launcher, size_t i) {
        // The cast is unchecked and relies on the pool having been filled by BuildWorld; i must be
        // below the pool size.
        return static_cast<Projectile3D*>(launcher->protectilesPool[i].Get());
    }

    Camera* camera = nullptr;
};

}  // namespace veka::test
