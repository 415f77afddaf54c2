/*
 * Plays the two blowgun levels from their scene builders, inside a tournament set up by the
 * mission fixture. Load opens a scene and gets past its tutorial; FlickAt turns a target's world
 * position into a swipe, which the input simulator feeds in as frames run. Two tests play a level
 * until it ends and look at the recorded score. The other two throw until the pools are warm and
 * then count allocations. StartTournament comes before Load, so that the scene belongs to a
 * mission.
 */
#include <gtest/gtest.h>

#include "levels/mercenaire/MercenaireManager.h"
#include "levels/mercenaire/MercenaireScene.h"
#include "levels/mercenaire/RailManager.h"
#include "levels/surveillance/SurveillanceManager.h"
#include "levels/surveillance/SurveillanceScene.h"
#include "mission/CounterInterface.h"
#include "mission/MissionFixture.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSimulator.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#define VEKA_ALLOCATION_COUNTER_ELSEWHERE
#include "support/AllocationCounter.h"
#include "targets/HideTargetManager.h"
#include "targets/TargetSleep.h"
#include "tournament/TournamentContent.h"

namespace veka::test {
namespace {

constexpr int kSurveillanceScene = 30, kMercenaireScene = 31;
constexpr uint32_t kHuman = 0;
constexpr uint32_t kBlowgun = 4;

/// The blowgun levels built from their files inside a tournament, played with flicks through the input simulator.
class BlowgunScenesTest : public MissionFixture {
protected:
    BlowgunScenesTest() {
        sim = &InputSimulator::Install(*engine);
        engine->scenes().Register(kSurveillanceScene, "SURVEILLANCE", [](Scene& scene) { BuildSurveillanceScene(scene); });
        engine->scenes().Register(kMercenaireScene, "MERCENAIRE", [](Scene& scene) { BuildMercenaireScene(scene); });
    }

    // A failed ASSERT leaves this helper but not the calling test. `gameplay` is fetched anew here
    // because each load builds another scene with its own manager.
    void Load(int scene) {
        engine->scenes().LoadScene(scene);
        Step();
        gameplay = GameplayManager::Current();
        ASSERT_NE(gameplay, nullptr);
        if (!gameplay->gameStarted()) {
            gameplay->_startTutorial->Hide();
            gameplay->PlayGame();
        }
        Step();
    }

    /// A short upward flick ending on `target`'s place on the screen; then the throw's cool-down.
    void FlickAt(const Transform& target) {
        const Vector3 at = Camera::main()->WorldToScreenPoint(target.position());
        // For a target at (800, 500) the finger goes from (800, 340) to (800, 500), which is 160
        // pixels in 0.08 seconds.
        sim->Swipe({at.x, at.y - 160.f}, {at.x, at.y}, 0.08f);
        RunFor(0.5f);
    }

    void ExpectPlayedByAll(uint32_t mission) {
        EXPECT_TRUE(Human()->isMissionPlayed(MissionType::BLOWGUN, mission));
        // The end of a mission must be recorded for the bots as well as for the human, so the
        // whole ranking is checked.
        for (const auto& p : game->GetPlayerListSort()) EXPECT_TRUE(p->isMissionPlayed(MissionType::BLOWGUN, mission));
    }

    InputSimulator* sim = nullptr;
};

TEST_F(BlowgunScenesTest, FlicksPutTheGuardsToSleepUntilTheNinjasReachTheGateAndTheScoreReachesTheTournament) {
    StartTournament(kHuman, kBlowgun, 0);
    Load(kSurveillanceScene);
    auto* courtyard = SurveillanceManager::Instance();
    ASSERT_NE(courtyard, nullptr);
    ASSERT_GE(courtyard->_targetSleep.size(), 2u);
    for (int turn = 0; turn < 600 && !courtyard->isEnding; ++turn) {
        // Picks the guard with the highest state value among those not asleep. The comparison is
        // strict, so on a tie the first in the list is kept.
        const TargetSleep* awake = nullptr;
        for (const Ref<TargetSleep>& g : courtyard->_targetSleep)
            if (g && g->State() != TargetSleepState::SLEEP && (!awake || g->State() > awake->State())) awake = g.Get();
        // With all the guards asleep there is nothing to aim at, so time simply runs on for the
        // ninjas to advance. The 600 turns keep a stuck level from looping forever.
        if (awake) FlickAt(*awake->transform());
        else RunFor(0.2f);
    }
    ASSERT_TRUE(courtyard->isEnding);
    EXPECT_FALSE(courtyard->_samouraiView);
    // The ending flag does not tell how the level ended; the number of ninjas arrived does.
    EXPECT_EQ(courtyard->_nbNinjaArrived, int(courtyard->_ninjaAnimator.size()));
    EXPECT_GT(Score(ScoreType::SPEED), 0);
    ExpectPlayedByAll(0);
}

TEST_F(BlowgunScenesTest, FlicksAtTheMercenariesOnlyCountThemAllDownAndTheScoreReachesTheTournament) {
    StartTournament(kHuman, kBlowgun, 1);
    Load(kMercenaireScene);
    auto* village = MercenaireManager::Instance();
    ASSERT_NE(village, nullptr);
    std::vector<TargetSprite*> mercenaries;
    // The static_cast checks nothing at run time: it relies on the village listing only
    // TargetSprite objects as its targets.
    for (const Ref<Component>& t : village->Targets()) mercenaries.push_back(static_cast<TargetSprite*>(t.Get()));
    ASSERT_EQ(int(mercenaries.size()), village->_maxAmountTarget);
    int misses = 0;
    village->onHitCounted.AddListener([&misses](HitClass c) { misses += c != HitClass::MAJOR; });
    for (int turn = 0; turn < 2000 && !village->isEnding; ++turn) {
        TargetSprite* shown = nullptr;
        // Keeps the last mercenary that is alive, active, has its helper enabled and stands
        // between 400 and 1500 pixels across. Positions are worked out again each turn, because
        // the figures move between flicks.
        for (TargetSprite* m : mercenaries) {
            if (m->IsDead() || !m->gameObject()->activeInHierarchy() || !m->_helper->isActiveAndEnabled()) continue;
            const Vector3 at = Camera::main()->WorldToScreenPoint(m->transform()->position());
            if (at.x > 400.f && at.x < 1500.f && at.y > 0.f) shown = m;
        }
        if (shown) FlickAt(*shown->transform());
        else Step();
    }
    ASSERT_TRUE(village->isEnding);
    EXPECT_EQ(village->counterInterface->CurrentValue(), village->_maxAmountTarget);
    EXPECT_GT(Score(ScoreType::SPEED), 0);
    ExpectPlayedByAll(1);
}

/// Steady frames of each built scene, with a dart in flight, the guards on patrol and the walkers on their way.
TEST_F(BlowgunScenesTest, SteadyFramesOfTheBuiltScenesWithADartInFlightAllocateNothing) {
    for (const auto& [scene, mission] : {std::pair{kSurveillanceScene, 0u}, std::pair{kMercenaireScene, 1u}}) {
        StartTournament(kHuman, kBlowgun, mission);
        Load(scene);
        // Every walker has set off and every hiding place has shown its figures; every dart of the pool has flown.
        for (int i = 0; i < 40; ++i) {
            // The start moves 40 pixels to the right each time, from 200 to 1760, so the warm-up
            // throws spread over the width of the screen.
            sim->Swipe({200.f + 40.f * float(i), 100.f}, {200.f + 40.f * float(i), 300.f}, 0.05f);
            RunFor(0.5f);
        }
        sim->Swipe({960.f, 100.f}, {960.f, 300.f}, 0.05f);
        StepFrames(14);  // blown
        // Frames of a finished game would prove nothing about play, so the level must still be
        // running when the count starts.
        ASSERT_FALSE(gameplay->isEnding) << scene;
        AllocationCounter counter;
        StepFrames(30);
        EXPECT_EQ(counter.allocations(), 0) << scene;
    }
}

/// Once every dart of the pool has flown, a throw itself (the flick, the blow, the breath and the cool-down)
/// allocates nothing; only the simulator's scripting of the flick is left out of the count.
TEST_F(BlowgunScenesTest, AThrowOnceWarmAllocatesNothing) {
    for (const auto& [scene, mission] : {std::pair{kSurveillanceScene, 0u}, std::pair{kMercenaireScene, 1u}}) {
        StartTournament(kHuman, kBlowgun, mission);
        Load(scene);
        int thrown = 0, allocations = 0;
        gameplay->onThrow.AddListener([&thrown] { ++thrown; });
        // The swipe is scripted before the counter is built, and the frames that carry it out run
        // after. The modulo keeps x between 300 and 1470.
        auto flick = [&](int i, bool counted) {
            const float x = 300.f + 30.f * float(i % 40);
            sim->Swipe({x, 100.f}, {x, 300.f}, 0.05f);
            AllocationCounter counter;
            RunFor(0.5f);
            if (counted) allocations += counter.allocations();
        };
        for (int i = 0; i < 40; ++i) flick(i, false);
        ASSERT_FALSE(gameplay->isEnding) << scene;
        // Drops the warm-up throws, so that the 6 expected below are the measured ones. Without
        // that check, flicks that threw nothing would also pass as free of allocations.
        thrown = 0;
        for (int i = 0; i < 6; ++i) flick(i, true);
        EXPECT_EQ(allocations, 0) << scene;
        EXPECT_EQ(thrown, 6) << scene;
    }
}

}  // namespace
}  // namespace veka::test
