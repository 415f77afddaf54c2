#pragma once
#include <string>
#include <vector>

#include "gestures/IPowerState.h"
#include "gestures/IProjectileLauncher.h"
#include "gestures/ISpriteLauncher.h"
#include "gestures/SwipeGestureManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSimulator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "support/HeadlessFixture.h"

namespace veka::test {

/// Notes every launch it is asked for.
class RecordingLauncher : public Component, public IProjectileLauncher {
public:
    struct Launch {
        Vector3 start;
        Vector3 end;  // the aim point, or the offset from `aim`
        Transform* aim = nullptr;
        ThrowType type = ThrowType::NONE;
        bool ignoreObstacle = false;
    };
    std::vector<std::vector<Launch>> volleys;

    void ThrowProjectiles(const Vector3& start, std::span<const Vector3> ends) override {
        auto& v = volleys.emplace_back();
        for (const Vector3& e : ends) v.push_back({start, e, nullptr, ThrowType::PARABOLA, false});
    }
    void ThrowProjectiles(const Vector3& start, std::span<Transform* const> ends, ThrowType type,
                          std::span<const Vector3> endLocal, bool ignoreObstacle) override {
        auto& v = volleys.emplace_back();
        for (size_t i = 0; i < ends.size(); ++i) v.push_back({start, endLocal[i], ends[i], type, ignoreObstacle});
    }
    size_t Projectiles() const {
        size_t n = 0;
        for (const auto& v : volleys) n += v.size();
        return n;
    }
};

class RecordingSpriteLauncher : public Component, public ISpriteLauncher {
public:
    struct Launch {
        Vector3 start, end;
        std::string trigger;
        int mask;
    };
    std::vector<Launch> launches;
    Component* GetPooledProjectile() override { return this; }
    bool ThrowProjectileRay(const Vector3& s, const Vector3& e, Component*, const std::string& trigger, int mask) override {
        launches.push_back({s, e, trigger, mask});
        return false;
    }
};

/// A power that plays when told.
class StubPower : public Component, public IPowerState {
public:
    bool playing = false;
    bool IsPlaying() const override { return playing; }
};

/// A camera at the origin looking down +Z at an aiming surface 20 units away, and swipes by simulated touch.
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
        launcher = GameObject::Create("Launcher")->AddComponent<RecordingLauncher>();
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

    InputSimulator* sim = nullptr;
    Camera* camera = nullptr;
    RecordingLauncher* launcher = nullptr;
};

inline void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-2f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-2f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-2f) << what;
}

}  // namespace veka::test
