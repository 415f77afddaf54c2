/*
 * Loads the samurai procession and checks it through simulated touches and direct calls: departure
 * times, the win, the rail loop, the lightning power, tournament results and tap to throw. Load
 * builds the scene, lets a lambda change the manager's fields, and then runs the first frame and
 * starts the game. After that a test advances time with Step and RunFor and reads the manager's
 * pools and flags. The tournament tests call StartTournament before Load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/AccessibilitySettings.h"
#include "gestures/OtageSwipeGestureManager.h"
#include "levels/samourai/SamouraiManager.h"
#include "levels/samourai/SamouraiScene.h"
#include "mission/Chronometer.h"
#include "mission/CounterInterface.h"
#include "mission/MissionFixture.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSimulator.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "powers/LightningShuriken.h"
#include "targets/ScriptedPath.h"
#include "targets/TargetLife.h"
#include "throwing/Projectile.h"
#include "throwing/ProjectileManager.h"
#include "tournament/TournamentContent.h"

namespace veka::test {
namespace {

constexpr int kSamouraiScene = 8;
constexpr uint32_t kRyoko = 0;  // strong with the shuriken
constexpr uint32_t kSamouraiMission = 1;

class SamouraiTest : public MissionFixture {
protected:
    SamouraiTest() {
        sim = &InputSimulator::Install(*engine);
        engine->scenes().Register(kSamouraiScene, "SAMOURAI", [](Scene& scene) {
            // A GameManager is added only when none exists, so one set up before the load is kept.
            // The static content is read once and reused by later loads.
            if (!GameManager::Instance()) {
                static const TournamentContent content = TournamentContent::Load();
                GameObject::Create("GameManager")->AddComponent<GameManager>()->ApplyContent(content);
            }
            BuildSamouraiScene(scene);
        });
    }

    template <class F>
    void Load(F tune) {
        engine->scenes().LoadScene(kSamouraiScene);
        manager = SamouraiManager::Instance();
        ASSERT_NE(manager, nullptr);
        gameplay = manager;
        // The tuning runs before the first Step so that the pools can be built from the chosen
        // amounts: 10 samurai and 2 geishas give 12 targets.
        tune(*manager);
        Step();
        if (!manager->gameStarted()) {
            manager->_startTutorial->Hide();
            manager->PlayGame();
        }
    }
    void Load() {
        Load([](SamouraiManager&) {});
    }

    /// A flick whose straight throw from under the finger passes through `point`.
    void FlickThrough(const Vector3& point) {
        const SwipeGestureManager& swipe = *OtageSwipeGestureManager::Instance();
        Camera* camera = Camera::main();
        const Vector3 at = camera->WorldToScreenPoint(point);
        // The finger goes down 150 px below the target's screen point or the start line, whichever
        // is lower; the line is stored relative to a height of 1080 px.
        const Vector2 from(at.x, std::min(at.y, swipe.startSwipeLine.y * 1080.f) - 150.f);
        float best = 1e9f, bestY = 0.f;
        // Tries end heights in 2 px steps, from 100 px above the start up to the top edge, and
        // keeps the one whose throw line passes nearest to the point.
        for (float y = from.y + 100.f; y < 1080.f; y += 2.f) {
            const Vector3 s = swipe.GetScreenPointToWorld(swipe.GetStartTouchWorld(from));
            const Vector3 e = swipe.GetWorldPositionOnPlane({at.x, y, camera->nearClipPlane}, 0.f);
            const Vector3 d = glm::normalize(e - s);
            // With d of unit length, the cross product's length is the distance from the point to
            // the line: an offset of (3, 4, 0) from s with d along x gives 4.
            const float miss = glm::length(glm::cross(point - s, d));
            if (miss < best) best = miss, bestY = y;
        }
        sim->Swipe(from, {at.x, bestY}, 0.1f);
    }
    // _poolTargets mixes samurai and geishas, so the kind is told by whether the same pointer is
    // also in _poolSamurai.
    bool IsSamurai(const Target* t) const {
        return std::any_of(manager->_poolSamurai.begin(), manager->_poolSamurai.end(),
                           [t](const Ref<Target>& s) { return s.Get() == t; });
    }

    InputSimulator* sim = nullptr;
    SamouraiManager* manager = nullptr;
};

TEST_F(SamouraiTest, TwelveWalkersSetOffTwoSecondsApartAndTheFirstSetsOffAgain) {
    Load([](SamouraiManager& m) {
        m._amountSamurai = 10;
        m._amountGeisha = 2;
        m._secondBetweenInvokeTarget = 2.f;
    });
    ASSERT_EQ(manager->_poolTargets.size(), 12u);
    // Two geishas never walk one after the other while samurai are left.
    for (size_t i = 1; i < manager->_poolTargets.size(); ++i)
        EXPECT_FALSE(!IsSamurai(manager->_poolTargets[i].Get()) && !IsSamurai(manager->_poolTargets[i - 1].Get()) &&
                     i < manager->_poolTargets.size() - 1);
    Target* last = manager->_poolTargets[11].Get();
    // The first walker leaves at 0 s, so the one at index 11 leaves at 11 × 2 = 22 s; the two
    // checks fall at about 21.9 s and 22.1 s.
    RunFor(21.9f);
    EXPECT_FALSE(last->gameObject()->activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(last->gameObject()->activeSelf());
    Target* first = manager->_poolTargets[0].Get();
    ASSERT_TRUE(first->IsDisappear());  // its walk of 9 seconds is over
    // The thirteenth departure is due at 12 × 2 = 24 s and takes index 0 again; this brings the
    // clock to about 24.2 s.
    RunFor(2.1f);
    EXPECT_TRUE(first->IsAppear());
}

TEST_F(SamouraiTest, TheLastSamuraiWinsAndStopsTheRailLoopWhichPauseSilences) {
    Load([](SamouraiManager& m) { m._amountSamurai = 10; });
    ASSERT_TRUE(manager->_loopRailSource);
    // The raw pointer is taken now so that the same source can still be inspected after the
    // ending.
    AudioSource* rail = manager->_loopRailSource.Get();
    EXPECT_TRUE(rail->isPlaying());
    manager->SetPause(true);
    EXPECT_FALSE(rail->isPlaying());
    manager->SetPause(false);
    EXPECT_TRUE(rail->isPlaying());
    for (int i = 0; i < 9; ++i) manager->UnavailableSamourai(manager->_poolSamurai[size_t(i)].Get());
    EXPECT_EQ(manager->counter->CurrentValue(), 9);
    EXPECT_FALSE(manager->isEnding);
    manager->UnavailableSamourai(manager->_poolSamurai[9].Get());
    EXPECT_TRUE(manager->isEnding);
    // The freed source may play the ending's sounds, not the rail.
    EXPECT_FALSE(rail->isPlaying() && rail->clip && rail->clip->name == "rail");
}

TEST_F(SamouraiTest, LightningVolleyFiresAtVisibleSamuraiOneSecondApart) {
    Load();
    LightningShuriken* power = manager->lightningShuriken.Get();
    power->gameObject()->SetActive(true);
    power->secondBetweenThrow = 1.f;
    power->amountThrowShuriken = 6;
    RunFor(6.f);  // a few walkers on the road, then held where they are
    // Speed 0 freezes who is visible, so the count taken next still holds while the volley fires.
    for (const Ref<Target>& w : manager->_poolTargets)
        if (w) w->GetComponent<ScriptedPath>()->SetSpeed(0.f);
    int visible = 0;
    for (int i = 0; i < int(power->Targets().size()); ++i) {
        Transform* t = nullptr;
        visible += power->GetTargetTransform(i, t);
    }
    ASSERT_GT(visible, 0);
    // With a reload time of 0 a single Step is enough for the power to be ready, and Play takes
    // effect at once.
    power->reloadTime = 0.f;
    power->Reload();
    Step();
    power->Play();
    ASSERT_TRUE(power->IsPlaying());
    const int shots = std::min(visible, 6);
    // The first shot leaves at 0 s. With 4 shots the last leaves at 3 s, so the checks fall at 3.3
    // s, still playing, and 3.7 s, finished.
    RunFor(float(shots - 1) + 0.3f);
    EXPECT_TRUE(power->IsPlaying());
    RunFor(0.4f);  // 0.5 s after the last shot
    EXPECT_FALSE(power->IsPlaying());
    int homing = 0;
    // Every shot leaves from just in front of the camera, as a thrown one does, not from a screen point.
    const Vector3 eye = Camera::main()->transform()->position();
    for (const auto& p : ProjectileManager::Instance()->queueProjectiles()) {
        if (!p || p->ThrowType() != ThrowType::HOMING) continue;
        ++homing;
        ASSERT_NE(p->ThrowSimulation(), nullptr);
        EXPECT_LT(glm::length(p->ThrowSimulation()->startPoint() - eye), 3.f);
    }
    EXPECT_EQ(homing, shots);
}

/// The procession played with real swipes at the samurai only, then left to run out of time.
TEST_F(SamouraiTest, RealSwipesWinInATournamentAndTimeRunsOut) {
    StartTournament(kRyoko, 0, kSamouraiMission);
    Load([](SamouraiManager& m) { m._amountSamurai = 3; m._amountGeisha = 1; });
    // The guard bounds the loop should the mission not end. A pass is one frame, plus half a
    // second after a throw.
    for (int guard = 0; guard < 2000 && !manager->isEnding; ++guard) {
        Step();
        for (const Ref<Target>& w : manager->_poolTargets) {
            if (!w || !IsSamurai(w.Get()) || w->IsDead() || !w->IsAppear()) continue;
            const Vector3 p = w->transform()->Find("Body")->position();
            const Vector3 s = Camera::main()->WorldToScreenPoint(p);
            if (s.x < 700 || s.x > 1200) continue;  // ahead of it, near the middle
            FlickThrough(p + Vector3(1.1f, 0.3f, 0.f));
            // Half a second gives the shuriken time to land before another pass picks a walker.
            RunFor(0.5f);
            break;
        }
    }
    ASSERT_TRUE(manager->isEnding);
    // Running out of time gives a speed score of 0 in the next test, so a positive one shows that
    // the swipes won.
    EXPECT_GT(Score(ScoreType::SPEED), 0);
    EXPECT_TRUE(Human()->isMissionPlayed(MissionType::SHURIKEN, kSamouraiMission));
    for (const auto& p : game->GetPlayerListSort()) EXPECT_TRUE(p->isMissionPlayed(MissionType::SHURIKEN, kSamouraiMission));
}

TEST_F(SamouraiTest, RunningOutOfTimeEndsTheProcessionInATournament) {
    StartTournament(kRyoko, 0, kSamouraiMission);
    Load();
    // Runs one second beyond the full clock without a single throw, so the ending comes from the
    // timer.
    RunFor(manager->chronometer->Time() + 1.f);
    ASSERT_TRUE(manager->isEnding);
    EXPECT_EQ(Score(ScoreType::SPEED), 0);
    const auto ranked = game->GetPlayerListSort();
    for (size_t i = 0; i < ranked.size(); ++i) {
        EXPECT_EQ(ranked[i]->Rank(), int32_t(i + 1));
        EXPECT_TRUE(ranked[i]->isMissionPlayed(MissionType::SHURIKEN, kSamouraiMission));
    }
}

TEST_F(SamouraiTest, ATapOnAWalkingSamuraiLeadsItsWalkAndStrikesIt) {
    AccessibilitySettings::SetTapToThrow(true);
    Load([](SamouraiManager& m) {
        m._amountSamurai = 10;
        m._amountGeisha = 0;
    });
    RunFor(4.f);  // the first walkers are on the road
    Target* walker = nullptr;
    const Camera* camera = Camera::main();
    // There is no break, so the last fitting walker is kept. A z above 0 means in front of the
    // camera, and the 100 px margin keeps it clear of the screen's sides.
    for (const Ref<Target>& t : manager->_poolSamurai)
        if (t && t->IsAppear() && !t->IsDead()) {
            const Vector3 s = camera->WorldToScreenPoint(t->autoTarget->position());
            if (s.z > 0.f && s.x > 100.f && s.x < float(Screen::width) - 100.f) walker = t.Get();
        }
    ASSERT_NE(walker, nullptr);
    const Vector3 at = camera->WorldToScreenPoint(walker->autoTarget->position());
    // The tap lands where the walker is now, and it walks on while the shuriken flies, so the
    // strike depends on the throw being aimed ahead.
    sim->Tap({at.x, at.y});
    RunFor(1.5f);
    EXPECT_TRUE(walker->IsDead());
}

}  // namespace
}  // namespace veka::test
