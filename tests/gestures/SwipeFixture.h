#pragma once
#include <string>
#include <vector>

#include "gestures/IPowerState.h"
#include "gestures/SwipeGestureManager.h"
#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSimulator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/core/Time.h"
#include "support/HeadlessFixture.h"
#include "throwing/ImpactManager.h"
#include "throwing/Projectile.h"
#include "throwing/Projectile3D.h"
#include "throwing/ProjectileBuilder.h"
#include "throwing/ProjectileManager.h"
#include "throwing/ProjectileManager2D.h"
#include "throwing/ProjectileSprite.h"
#include "throwing/ThrowSimulation.h"
#include "throwing/WeaponTemplate.h"

namespace veka::test {

/// The launches of a real launcher's pool, grouped by the frame they left in.
class LaunchRecorder {
public:
    struct Launch {
        Projectile* projectile;
        Vector3 start;
        Vector3 end;
        /// The transform aimed at, for a launch at a transform.
        Transform* aim;
        ThrowType type;
    };
    std::vector<std::vector<Launch>> volleys;

    void Watch(ProjectileManager& launcher) {
        for (const Ref<Projectile>& member : launcher.protectilesPool) {
            Projectile* p = member.Get();
            auto e = p->_throwSimulation.GetEnumerator();
            while (e.MoveNext())
                if (ThrowSimulation* sim = e.Current().second.Get())
                    sim->onThrow.AddListener([this, p, sim](Vector3 start) {
                        if (volleys.empty() || frame_ != Time::frameCount) volleys.emplace_back();
                        frame_ = Time::frameCount;
                        volleys.back().push_back({p, start, sim->endPoint(), sim->endTransform(), p->ThrowType()});
                    });
        }
    }
    /// The offset aimed at in the aimed transform's axes.
    static Vector3 LocalAim(const Launch& l) { return l.aim->InverseTransformPoint(l.end); }
    static bool IgnoresObstacles(const Launch& l) {
        return l.projectile->_impactManager && l.projectile->_impactManager->ignoreObstaleWithTarget;
    }

private:
    int64_t frame_ = -1;
};

/// A power that plays when told.
class StubPower : public Component, public IPowerState {
public:
    bool playing = false;
    bool IsPlaying() const override { return playing; }
};

/// A camera at the origin looking down +Z at an aiming surface 20 units away, the scene's launchers with their
/// pools, and swipes by simulated touch.
class SwipeFixture : public HeadlessFixture {
protected:
    static constexpr float kStartLine = 0.3f;

    SwipeFixture() {
        sim = &InputSimulator::Install(*engine);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->isMainCamera = true;
        GameObject* plane = GameObject::Create("AimSurface");
        plane->SetLayer(Layers::ProjectionPlane);
        plane->transform()->SetPosition({0, 0, 20});
        auto* box = plane->AddComponent<BoxCollider>();
        box->SetSize({400, 400, 0.1f});
        box->SetTrigger(true);
        Scene::BuildScope scope;  // the launchers wake with their pools
        mission = GameObject::Create("Mission")->AddComponent<GameplayManager>();
        mission->onHitReport.AddListener([this](const HitReport& r) { reports.push_back(r); });
        GameObject* pool = GameObject::Create("Projectiles");
        launcher = pool->AddComponent<ProjectileManager>();
        launcher->_gamePlayManager = mission;
        launcher->amountProjectileInScene = 12;
        WeaponTemplate shuriken;
        WeaponTemplate::BuiltIn("shuriken", shuriken);
        shuriken.sounds = {};
        for (int i = 0; i < 12; ++i)
            launcher->protectilesPool.emplace_back(ProjectileBuilder::BuildWorld(shuriken, pool->transform(), i));
        launches.Watch(*launcher);
        GameObject* sprites = GameObject::Create("SpriteProjectiles");
        spriteLauncher = sprites->AddComponent<ProjectileManager2D>();
        spriteLauncher->_gamePlayManager = mission;
        WeaponTemplate dart;
        WeaponTemplate::BuiltIn("spriteShuriken", dart);
        dart.sounds = {};
        const auto controller = ProjectileBuilder::SpriteController(dart);
        for (int i = 0; i < 4; ++i)
            spriteLauncher->protectilesPool.emplace_back(ProjectileBuilder::BuildSprite(dart, sprites->transform(), i, controller));
    }

    /// A swipe input of kind `T`, woken after `setUp` has set its fields.
    template <class T, class F>
    T* MakeSwipe(F&& setUp) {
        T* swipe = nullptr;
        {
            Scene::BuildScope scope;
            swipe = GameObject::Create("Swipe")->AddComponent<T>();
            swipe->projectionCamera = camera;
            swipe->startSwipeLine = {1.f, kStartLine};
            swipe->endSwipeLine = {1.f, 1.f};
            setUp(*swipe);
        }
        Step();
        return swipe;
    }
    template <class T>
    T* MakeSwipe() {
        return MakeSwipe<T>([](T&) {});
    }

    /// A quick flick of one finger, played to its end.
    void Flick(Vector2 from, Vector2 to) {
        sim->Swipe(from, to, 0.2f);
        StepFrames(16);
    }
    void MultiFlick(const std::vector<Vector2>& starts, Vector2 delta) {
        sim->MultiSwipe(starts, delta, 0.2f);
        StepFrames(16);
    }
    /// The aim point under a screen position, as the swipe computes it.
    Vector3 Aim(const SwipeGestureManager& swipe, Vector2 screen) const {
        return swipe.GetWorldPositionOnPlane({screen, camera->nearClipPlane}, 0.f);
    }
    Vector3 StartPoint(const SwipeGestureManager& swipe, Vector2 screen) const {
        return swipe.GetScreenPointToWorld({screen, camera->nearClipPlane});
    }
    /// Sprite throws so far (the pool hands out each member once before it recycles).
    size_t Darts() const { return spriteLauncher->queueProjectiles().size(); }
    const ProjectileSprite& LastDart() const { return *spriteLauncher->queueProjectiles().back(); }

    InputSimulator* sim = nullptr;
    Camera* camera = nullptr;
    /// Receives every hit and miss of both launchers.
    GameplayManager* mission = nullptr;
    std::vector<HitReport> reports;
    ProjectileManager* launcher = nullptr;
    LaunchRecorder launches;
    ProjectileManager2D* spriteLauncher = nullptr;
};

inline void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-2f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-2f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-2f) << what;
}

}  // namespace veka::test
