/*
 * Follows one weapon through launch, hit and aftermath: the flight's events, the sticking, the
 * single report to the mission, the trail's delayed hiding and the looping throw sound. The flight
 * tests take a weapon from the launcher's pool after a first step and then advance frame by frame,
 * while the sound test drives the audio component directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/TrailRenderer.h"
#include "services/AudioManager.h"
#include "throwing/ImpactManager.h"
#include "throwing/ProjectileAudio.h"
#include "throwing/ThrowSimulation.h"
#include "ThrowingFixture.h"

namespace veka {
namespace {

class ProjectileTest : public test::ThrowingFixture {
protected:
    // Listens on every flight the weapon owns, so an event from a flight type that was not thrown
    // would show up too.
    void Record(Projectile* p) {
        auto e = p->_throwSimulation.GetEnumerator();
        while (e.MoveNext()) {
            e.Current().second->onStop.AddListener([this](Vector3) { events.push_back("stop"); });
            e.Current().second->onTarget.AddListener([this](Vector3) { events.push_back("target"); });
        }
    }
    std::vector<std::string> events;
};

TEST_F(ProjectileTest, AHitOnSceneryStopsTheFlightSticksAndIsOneMiss) {
    test::MissionProbe* mission = Mission();
    BoxCollider* wall = Box("wall", {0, 0, 6}, {4, 4, 0.2f});
    ProjectileManager* launcher = Launcher(1, mission);
    Step();
    Projectile3D* p = Member(launcher, 0);
    Record(p);
    launcher->Throw({0, 0, 0}, {0, 0, 20}, ThrowType::LINEAR);
    RunFor(1.f);
    // The wall stands before the aim at z = 20, so the flight is stopped and does not arrive: stop
    // without target.
    EXPECT_EQ(events, (std::vector<std::string>{"stop"}));
    EXPECT_EQ(mission->reports, std::vector<std::string>{"Missed"});  // scenery: a miss, once
    EXPECT_EQ(p->transform()->parent(), wall->transform());
    EXPECT_NEAR(p->transform()->position().z, 5.9f, 1e-3f);  // on the wall's face
    // Once it has stuck, collider and detector are both off, so the weapon cannot strike again
    // from where it hangs.
    EXPECT_FALSE(p->_Collider->enabled());
    EXPECT_FALSE(p->_impactManager->enabled());
    EXPECT_FALSE(p->Renderer()->forceHidden);  // the weapon stays visible where it struck
}

TEST_F(ProjectileTest, AStoppedTrailIsHiddenExactlyOneLifetimeLater) {
    Box("wall", {0, 0, 3}, {4, 4, 0.2f});
    test::MissionProbe* mission = Mission();
    WeaponTemplate w = Weapon();
    w.trail.time = 0.25f;
    w.instantHideTrail = false;
    ProjectileManager* launcher = Launcher(1, mission, -1, w);
    // A sixteenth of a second is exact in binary, so the trail's 0.25 s is exactly four frames. It
    // is still visible after three frames and hidden on the fourth.
    const float dt = 1.f / 16.f;
    Step(dt);
    Projectile3D* p = Member(launcher, 0);
    launcher->Throw({0, 0, 0}, {0, 0, 20}, ThrowType::LINEAR);
    int frames = 0;
    while (p->ThrowSimulation()->isThrowing() && frames++ < 100) Step(dt);
    // The loop also ends after 100 frames, so this tells a real stop from a flight that ran out of
    // frames.
    ASSERT_FALSE(p->ThrowSimulation()->isThrowing());
    TrailRenderer* trail = p->_trailRender.Get();
    EXPECT_FALSE(trail->forceHidden);
    // New points stop at once, while what is already drawn stays visible until its lifetime has
    // passed.
    EXPECT_FALSE(trail->emitting);
    StepFrames(3, dt);
    EXPECT_FALSE(trail->forceHidden);
    Step(dt);
    EXPECT_TRUE(trail->forceHidden);
    EXPECT_FALSE(p->trailHidePending());
}

TEST_F(ProjectileTest, ALaunchShowsAFreshTrail) {
    ProjectileManager* launcher = Launcher(1);
    Step();
    Projectile3D* p = Member(launcher, 0);
    launcher->Throw({0, 0, 0}, {0, 0, 30}, ThrowType::LINEAR);
    TrailRenderer* trail = p->_trailRender.Get();
    EXPECT_FALSE(trail->forceHidden);
    EXPECT_TRUE(trail->emitting);
    StepFrames(10);
    // A trail needs two points to have a segment to draw.
    EXPECT_GE(trail->positionCount(), 2);
}

TEST_F(ProjectileTest, SoundsAreSilentWhileSoundIsOffAndRememberNothing) {
    auto* audio = GameObject::Create("Audio")->AddComponent<AudioManager>();
    audio->CreatePool(2);
    auto* sounds = GameObject::Create("weapon")->AddComponent<ProjectileAudio>();
    sounds->pathLoopThrow = "Weapons/shuriken_throw";
    AudioManager::isOn = false;
    sounds->Throw();
    // A throw while sound is off must keep neither source nor path, so switching sound on later
    // does not find a loop that was never played. A new throw is needed to start it.
    EXPECT_EQ(sounds->loopThrowSource(), nullptr);
    EXPECT_TRUE(sounds->currentLoopPath().empty());
    AudioManager::isOn = true;
    sounds->Throw();
    EXPECT_NE(sounds->loopThrowSource(), nullptr);
    EXPECT_EQ(sounds->currentLoopPath(), "Weapons/shuriken_throw");
    sounds->Stop();
    EXPECT_EQ(sounds->loopThrowSource(), nullptr);
    EXPECT_TRUE(sounds->currentLoopPath().empty());
}

}  // namespace
}  // namespace veka
