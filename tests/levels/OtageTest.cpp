/*
 * Plays the courtyard mission headless, from its rules up to a whole tournament mission won with
 * simulated swipes. The fixture registers the scene, and Load opens it, lets a test change the
 * waves before the rules start, and gets past the tutorial if it holds the game back. Tests then
 * wait with RunUntilShown until a wave stands, act on it through Hit or FlickThrough, and run
 * frames before reading the manager's state, the scores or the scene. Waves are half-open ranges
 * over one list of targets, and a test's target index counts in that list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/AccessibilitySettings.h"
#include "gestures/OtageSwipeGestureManager.h"
#include "levels/otage/OtageDifficulty.h"
#include "levels/otage/OtageManager.h"
#include "levels/otage/OtageScene.h"
#include "levels/samourai/SamouraiDifficulty.h"
#include "levels/samourai/SamouraiManager.h"
#include "mission/Chronometer.h"
#include "../kit/ContentCopy.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/services/Localization.h"
#include "platform/ui/RectTransform.h"
#include "targets/TargetBonusTime.h"
#include "targets/TargetMovement.h"
#include "mission/MissionFixture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSimulator.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/ContentFile.h"
#include "platform/ui/Text.h"
#include "powers/AutoShuriken.h"
#include "support/AllocationCounter.h"
#include "targets/ScriptedPath.h"
#include "targets/TargetLife.h"
#include "throwing/ContentValues.h"
#include "throwing/Projectile.h"
#include "throwing/ProjectileManager.h"
#include "tournament/TournamentContent.h"

namespace veka::test {
namespace {

constexpr int kOtageScene = 7;
constexpr uint32_t kRyoko = 0;  // strong with the shuriken

/// Exposes the mode operations, as the scene's creation runs them.
struct ModeProbe : OtageDifficulty {
    using DifficultyManager::Init;
};

// Joins the mission fixture's tournament helpers to input simulation and the courtyard scene. The
// manager pointer is valid from a Load until the next one.
class OtageTest : public MissionFixture {
protected:
    OtageTest() {
        sim = &InputSimulator::Install(*engine);
        // The builder runs at each LoadScene, so a test that loads several times gets a new
        // courtyard each time.
        engine->scenes().Register(kOtageScene, "OTAGE", [this](Scene& scene) {
            // An existing game manager is kept, along with any tournament it carries. Otherwise
            // one is made from content that is read once and reused for the rest of the process.
            if (!GameManager::Instance()) {
                static const TournamentContent content = TournamentContent::Load();
                GameObject::Create("GameManager")->AddComponent<GameManager>()->ApplyContent(content);
            }
            BuildOtageScene(scene);
        });
    }

    /// Loads the scene; `tune` may change the rules before they start.
    template <class F>
    void Load(F tune) {
        engine->scenes().LoadScene(kOtageScene);
        manager = OtageManager::Instance();
        // A fatal assertion leaves just this function, so a test that called Load goes on running
        // after the failure is recorded.
        ASSERT_NE(manager, nullptr);
        gameplay = manager;
        // Runs after the scene is built and before the first Step, so the waves set here are the
        // ones the rules start with.
        tune(*manager);
        Step();
        if (!manager->gameStarted()) {
            // As the tutorial's start button does.
            manager->_startTutorial->Hide();
            manager->PlayGame();
        }
        Step();
    }
    void Load() {
        Load([](OtageManager&) {});
    }

    // The index counts through all waves: a wave of {2, 5} holds targets 2, 3 and 4. The result is
    // null if the target there is not a TargetLife.
    TargetLife* At(size_t i) const { return dynamic_cast<TargetLife*>(manager->targets[i].Get()); }
    bool Shown(size_t i) const { return At(i)->IsAppear(); }
    /// Runs until the wave's standing targets have all risen (at most `seconds`).
    bool RunUntilShown(float seconds = 10.f) {
        // Steps by sixtieths of a second, so ten seconds is about 600 frames. The condition is
        // tested before each step, so a wave already up returns at once. An empty list of standing
        // targets does not count as shown, or zero risen out of zero would pass.
        for (float t = 0.f; t < seconds; t += 1.f / 60.f) {
            if (!manager->attributePositions.empty() &&
                manager->_nbAppearTarget == int(manager->attributePositions.size()))
                return true;
            Step();
        }
        return false;
    }
    /// A flick whose straight throw from under the finger passes through `point`.
    void FlickThrough(const Vector3& point) {
        const SwipeGestureManager& swipe = *OtageSwipeGestureManager::Instance();
        Camera* camera = Camera::main();
        const Vector3 at = camera->WorldToScreenPoint(point);
        // The finger starts under the point, 150 pixels below the lower of the point and the start
        // line. With the point at height 600 and the line at 0.5, that is min(600, 540) - 150 =
        // 390.
        const Vector2 from(at.x, std::min(at.y, swipe.startSwipeLine.y * 1080.f) - 150.f);
        float best = 1e9f, bestY = 0.f;
        // Tries end heights two pixels apart, from 100 above the start to the top of a 1080-pixel
        // screen, and keeps the one whose line passes closest to the point. The search uses the
        // swipe manager's own conversions, so it follows the line a real swipe would give.
        for (float y = from.y + 100.f; y < 1080.f; y += 2.f) {
            const Vector3 s = swipe.GetScreenPointToWorld(swipe.GetStartTouchWorld(from));
            const Vector3 e = swipe.GetWorldPositionOnPlane({at.x, y, camera->nearClipPlane}, 0.f);
            const Vector3 d = glm::normalize(e - s);
            // As d has length one, the length of this cross product is the distance from the point
            // to the line. For point - s = (3, 4, 0) and d = (0, 1, 0) the product is (0, 0, 3), a
            // miss of 3.
            const float miss = glm::length(glm::cross(point - s, d));
            if (miss < best) best = miss, bestY = y;
        }
        // The gesture lasts 0.15 seconds, so callers run frames before they look for a result.
        sim->Swipe(from, {at.x, bestY}, 0.15f);
    }
    // Read from the body's position at the moment of the call, so it is a useful aim while the
    // target is up.
    Vector3 Chest(size_t i) const { return At(i)->transform()->Find("Body")->position() + Vector3(0.f, 0.5f, 0.f); }

    InputSimulator* sim = nullptr;
    OtageManager* manager = nullptr;
};

TEST_F(OtageTest, TheModeChangesOnlyTheScoringRulesAndTheTimeLimit) {
    Load();
    const float appear = manager->timeAppear, disappear = manager->timeDisappear;
    const auto waves = manager->currentRangeTarget;
    auto* probe = manager->gameObject()->AddComponent<ModeProbe>();
    probe->gamePlayManager = manager;
    // The first number of each row is the cost of a miss: 1, 6 and 11, which is 1 + 5 * m for
    // modes 0 to 2. The times follow 40 + 10 * m in the same way.
    probe->scoringRules = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}};
    probe->chronometerTimes = {40, 50, 60};
    for (int m = 0; m < 3; ++m) {
        probe->Init(DifficultyMode(m));
        EXPECT_EQ(manager->scoringRules.scoreDecrementByMiss, float(1 + 5 * m));
        EXPECT_EQ(manager->chronometer->Time(), float(40 + 10 * m));
        EXPECT_EQ(manager->timeAppear, appear);
        EXPECT_EQ(manager->timeDisappear, disappear);
        EXPECT_EQ(manager->currentRangeTarget, waves);
    }
}

TEST_F(OtageTest, AOneEntryArrayLeavesNinjaAndEliteAlone) {
    auto* go = GameObject::Create("Procession");
    auto* samourai = go->AddComponent<SamouraiManager>();
    GameObject* walking = GameObject::Create("Walker");
    auto* walker = walking->AddComponent<Animator>();
    auto* difficulty = go->AddComponent<SamouraiDifficulty>();
    difficulty->gamePlayManager = samourai;
    difficulty->_animatorTargets = {Ref<ScriptedPath>(walking->AddComponent<ScriptedPath>())};
    difficulty->_speedTargets = {1.5f};
    difficulty->_intervalSpeedTargets = {3.f};
    difficulty->chronometerTimes = {30.f};
    // The arrays have no entry for these two modes, so speed 1 and interval 2 must survive Init.
    // APPRENTI comes last because it does write its values, which would hide whether the others
    // had left them alone.
    for (DifficultyMode mode : {DifficultyMode::NINJA, DifficultyMode::ELITE}) {
        difficulty->Init(mode);
        EXPECT_EQ(walker->speed, 1.f);
        EXPECT_EQ(samourai->SecondBetweenInvokeTarget(), 2.f);
    }
    difficulty->Init(DifficultyMode::APPRENTI);
    EXPECT_EQ(walker->speed, 1.5f);
    EXPECT_EQ(samourai->SecondBetweenInvokeTarget(), 3.f);
}

TEST_F(OtageTest, FourTargetsInAWaveShareASpotThroughEveryShuffle) {
    Load([](OtageManager& m) { m.currentRangeTarget = {{0, 4}, {4, 9}}; });
    // Before any shuffle, targets 0 and 3 are both given spot 0.
    EXPECT_EQ(manager->attributePositions[0].second, manager->attributePositions[3].second);
    // Nobody is hit, so the same wave hides and rises again on each pass, with its spots dealt
    // anew.
    for (int cycle = 0; cycle < 6; ++cycle) {
        ASSERT_TRUE(RunUntilShown());
        const Vector3 a = At(0)->transform()->position(), b = At(3)->transform()->position();
        const Vector3 c = At(1)->transform()->position(), d = At(2)->transform()->position();
        // Two of the four stand on one spot, the other two on one spot each.
        std::vector<Vector3> spots = {a, b, c, d};
        int pairs = 0;
        // Four targets make six pairs. One shared spot gives one coinciding pair, two shared spots
        // would give two, and three targets on one spot would give three, so exactly one proves
        // the intended layout.
        for (size_t i = 0; i < 4; ++i)
            for (size_t j = i + 1; j < 4; ++j) pairs += glm::length(spots[i] - spots[j]) < 1e-4f;
        EXPECT_EQ(pairs, 1);
        // Waits past timeAppear so that the wave has hidden before the next pass looks for it
        // standing.
        RunFor(manager->timeAppear + 0.5f);
    }
}

TEST_F(OtageTest, TheLastStandingTargetHidesTheWaveAndTheNextShowsAfterTimeDisappear) {
    Load([](OtageManager& m) { m.currentRangeTarget = {{0, 2}, {2, 5}}; });
    ASSERT_TRUE(RunUntilShown());
    // A hit worth the full health drops the target in one blow.
    At(0)->Hit(At(0)->maxHealth);
    Step();
    // One target still stands, so the wave must not change yet.
    EXPECT_EQ(manager->_idWave, 0);
    At(1)->Hit(At(1)->maxHealth);
    // The drop of the last one is the first disappearance: it prepares wave 1.
    float t = 0.f;
    while (manager->_idWave == 0 && t < 2.f) Step(), t += 1.f / 60.f;
    ASSERT_EQ(manager->_idWave, 1);
    EXPECT_FALSE(Shown(2));
    // Stops a tenth of a second short of timeDisappear, when nothing of wave 1 may be up. The next
    // half second ends 0.4 seconds past it, when all three targets must be.
    RunFor(manager->timeDisappear - 0.1f);
    EXPECT_FALSE(Shown(2) || Shown(3) || Shown(4));
    RunFor(0.5f);
    EXPECT_TRUE(Shown(2) && Shown(3) && Shown(4));
}

TEST_F(OtageTest, ARiseThatNeverReachesItsEndStillShowsTheWaveAfterABoundedWait) {
    // A damaged target controller: the rise crawls, its end point is over a minute away.
    ContentCopy copy;
    // At speed 0.01 the rise takes a hundred times as long, so its end event cannot arrive within
    // the test.
    copy.Edit("animators/PopUpTarget.json", R"("name": "Appear", "clip": "Appear")",
              R"("name": "Appear", "clip": "Appear", "speed": 0.01)");
    // Controllers are cached, so without this an earlier test's intact one could be used in place
    // of the edited file. The cache is emptied again at the end to keep the crawling controller
    // out of later tests.
    AnimatorController::ClearCache();
    Load([](OtageManager& m) { m.currentRangeTarget = {{0, 2}, {2, 3}}; });
    EXPECT_FALSE(RunUntilShown(1.f)) << "the rise is still playing";
    EXPECT_TRUE(RunUntilShown(manager->timeDisappear + 2.f)) << "twice the longest clip and the margin bound the wait";
    // Both targets of the wave crawl, yet the message is expected once.
    EXPECT_EQ(log->Count("did not reach \"EndAppear\" after trigger \"Appear\""), 1u);
    AnimatorController::ClearCache();
}

TEST_F(OtageTest, TwoTargetsDownOneByOneLeaveTheLastRisingAgain) {
    Load([](OtageManager& m) { m.currentRangeTarget = {{0, 3}, {3, 6}}; });
    ASSERT_TRUE(RunUntilShown());
    // The two drops are kept 0.6 seconds apart so that the first is over before the second begins.
    // That leaves one live target in wave 0, which must hide and come back instead of giving way
    // to wave 1.
    At(0)->Hit(At(0)->maxHealth);
    RunFor(0.6f);  // its drop has ended
    At(1)->Hit(At(1)->maxHealth);
    RunFor(0.6f);
    ASSERT_TRUE(Shown(2));
    RunFor(manager->timeAppear + 0.5f);
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(RunUntilShown(manager->timeDisappear + 1.f)) << "the last standing target never rises again";
    EXPECT_TRUE(Shown(2));
}

TEST_F(OtageTest, TheLastTargetOfTheLastWaveWinsAtOnceAndATargetCountsOnce) {
    Load([](OtageManager& m) { m.currentRangeTarget = {{0, 2}}; });
    ASSERT_TRUE(RunUntilShown());
    At(0)->Hit(At(0)->maxHealth);
    manager->UnavailableTarget(At(0));  // reported twice: counted once
    EXPECT_FALSE(manager->isEnding);
    // Two targets less one: the second report of the same target must not remove another entry.
    EXPECT_EQ(manager->attributePositions.size(), 1u);
    At(1)->Hit(At(1)->maxHealth);
    // Checked without a Step, so the hit itself must end the mission and not a later frame.
    EXPECT_TRUE(manager->isEnding);
    EXPECT_GT(Score(ScoreType::SPEED), 0);  // a win, not a time-out
    // Long enough for a full hide and rise, so a wave still scheduled after the win would show up
    // here.
    RunFor(manager->timeDisappear + manager->timeAppear);
    EXPECT_FALSE(Shown(0) || Shown(1));
}

TEST_F(OtageTest, AutoShurikenThrowsOneHomingShurikenPerVisibleMarkerOnAnUpwardSwipe) {
    Load([](OtageManager& m) { m.currentRangeTarget = {{0, 4}, {4, 9}}; });
    AutoShuriken* power = manager->autoShuriken.Get();
    ASSERT_NE(power, nullptr);
    power->gameObject()->SetActive(true);  // offered whatever the character
    ASSERT_TRUE(RunUntilShown());
    ASSERT_EQ(power->TargetCount(), 4);
    // With no reload time, Reload and one Step make the power ready to play.
    power->reloadTime = 0.f;
    power->Reload();
    Step();
    power->Play();
    ASSERT_TRUE(power->IsPlaying());
    Step();
    ProjectileManager* launcher = ProjectileManager::Instance();
    // The length of the throw queue is noted here, because a downward swipe must leave it
    // unchanged.
    const size_t before = launcher->queueProjectiles().size();
    // Screen heights grow upwards, so going from 500 to 200 moves the finger down.
    sim->Swipe({960, 500}, {960, 200}, 0.15f);  // downwards
    RunFor(0.3f);
    EXPECT_EQ(launcher->queueProjectiles().size(), before);
    sim->Swipe({960, 200}, {960, 600}, 0.15f);
    RunFor(0.3f);
    EXPECT_EQ(OtageSwipeGestureManager::Instance()->_autoTargets.size(), 4u);
    int homing = 0;
    // Empty slots in the queue are skipped, and other kinds of throw do not count. Four targets in
    // the wave must give four homing throws.
    for (const auto& p : launcher->queueProjectiles()) homing += p && p->ThrowType() == ThrowType::HOMING;
    EXPECT_EQ(homing, 4);
}

TEST_F(OtageTest, AStandingWaveWithAShurikenInFlightAllocatesNothing) {
    Load();
    ASSERT_TRUE(RunUntilShown());
    const auto [from, to] = manager->WaveSlice();
    FlickThrough(Chest(from) + Vector3(0.f, 2.f, 0.f));  // over its head, into the wall
    // Fourteen frames are about 0.23 seconds, longer than the 0.15-second swipe, so the gesture
    // and the launch are over before counting starts. The twenty frames after that cover flight
    // alone.
    StepFrames(14);  // thrown
    AllocationCounter counter;
    StepFrames(20);
    EXPECT_EQ(counter.allocations(), 0);
}

/// Plays the mission with real swipes at every standing mercenary until it ends.
TEST_F(OtageTest, RealSwipesWinTheMissionInATournament) {
    StartTournament(kRyoko);
    Load();
    // Ends the loop after 200 passes if the mission cannot be finished, so a fault shows as a
    // failed assertion and not as a hang.
    int guard = 0;
    while (!manager->isEnding && guard++ < 200) {
        // A wave that has not risen within six seconds uses up one pass and is waited for again.
        if (!RunUntilShown(6.f)) continue;
        const auto [from, to] = manager->WaveSlice();
        // The ending is tested before each throw as well, since the last hit can finish the
        // mission in the middle of a wave.
        for (size_t i = from; i < to && !manager->isEnding; ++i) {
            if (At(i)->IsDead() || !Shown(i)) continue;
            FlickThrough(Chest(i));
            RunFor(0.7f);
        }
    }
    ASSERT_TRUE(manager->isEnding);
    EXPECT_GT(Score(ScoreType::SPEED), 0);
    auto human = Human();
    EXPECT_TRUE(human->isMissionPlayed(MissionType::SHURIKEN, 0));
    EXPECT_EQ(human->GetMissionScore(MissionType::SHURIKEN, 0), manager->GetTotalScore());
    // The list must come back in rank order, counted from 1, and the other players must have a
    // result for this mission too, not just the human.
    const auto ranked = game->GetPlayerListSort();
    for (size_t i = 0; i < ranked.size(); ++i) {
        EXPECT_EQ(ranked[i]->Rank(), int32_t(i + 1));
        EXPECT_TRUE(ranked[i]->isMissionPlayed(MissionType::SHURIKEN, 0));
    }
}

TEST_F(OtageTest, AShurikenInACrateAndAWaveHidingUnhitEachCostAMiss) {
    StartTournament(kRyoko);
    Load();
    ASSERT_TRUE(RunUntilShown());
    std::vector<HitReport> reports;
    gameplay->onHitReport.AddListener([&reports](const HitReport& r) { reports.push_back(r); });
    const float penalty = gameplay->scoringRules.scoreDecrementByMiss;
    // A penalty of zero would let the two score checks below pass without any miss being charged.
    ASSERT_GT(penalty, 0.f);
    // A throw into the crate in front of a standing target.
    const Transform* crate = manager->poolPosition[0]->Find("Crate");
    ASSERT_NE(crate, nullptr);
    FlickThrough(crate->position() + Vector3(0.f, 0.2f, 0.f));
    RunFor(0.5f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].hitClass, HitClass::DEFAULT);
    EXPECT_LT(glm::length(reports[0].point - crate->position()), 1.5f);
    EXPECT_FLOAT_EQ(gameplay->_scoreMiss, penalty);
    // The wave then hides with all of its targets standing: one miss each.
    const size_t standing = manager->attributePositions.size();
    ASSERT_GT(standing, 0u);
    // Waits up to 600 frames, about ten seconds, for the first target to go down unhit. The
    // standing targets were counted beforehand, while the wave was still up.
    for (int i = 0; i < 600 && manager->_nbDisappearTarget == 0; ++i) Step();
    // The crate costs one penalty and each target that hid costs another: with three standing, the
    // total is four penalties.
    EXPECT_FLOAT_EQ(gameplay->_scoreMiss, penalty * float(1 + standing));
}

// Corners' highest and lowest world heights.
std::pair<float, float> Heights(const Vector3 (&c)[4]) {
    // Starts from the first corner and widens over all four, so the order and rotation of the
    // corners do not matter.
    float lo = c[0].y, hi = c[0].y;
    for (const Vector3& p : c) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
    return {lo, hi};
}

TEST_F(OtageTest, ADuckedMercenaryAndTheShurikenInHimAreDrawnOnlyAboveGroundBehindTheCrate) {
    StartTournament(kRyoko);
    Load();
    ASSERT_TRUE(RunUntilShown());
    const size_t i = manager->WaveSlice().first;
    FlickThrough(Chest(i));
    RunFor(0.6f);
    ASSERT_TRUE(At(i)->IsDead());
    RunFor(0.5f);  // ducked
    auto* body = At(i)->transform()->Find("Body")->GetComponentInChildren<SpriteRenderer>();
    EXPECT_EQ(body->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
    bool stuckClipped = false;
    // The shuriken that hit him hangs among his own renderers and is told apart by its sprite's
    // name. The search passes true so that it does not depend on which children are active.
    for (SpriteRenderer* r : At(i)->gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
        if (r != body && r->sprite && r->sprite->name().find("shuriken") != std::string::npos)
            stuckClipped = r->maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    EXPECT_TRUE(stuckClipped) << "the shuriken in him is clipped like him";
    // Its spot shows it only above the ground, and what is left above the ground is under the crate's top.
    Transform* spot = nullptr;
    // The spots are shuffled, so his is found by its horizontal position and not by his index.
    for (const Ref<Transform>& p : manager->poolPosition)
        if (std::abs(p->position().x - At(i)->transform()->position().x) < 0.01f) spot = p.Get();
    ASSERT_NE(spot, nullptr);
    Vector3 mask[4], crate[4], drawn[4];
    spot->Find("Reveal")->GetComponent<SpriteMask>()->WorldCorners(mask);
    spot->Find("Crate")->GetComponentInChildren<SpriteRenderer>()->WorldCorners(crate);
    body->WorldCorners(drawn);
    // The mask's lower edge must lie at the height of the spot, so that whatever is below the
    // ground is cut off. The next check compares the full height of the ducked body with the
    // crate's top.
    EXPECT_NEAR(Heights(mask).first, spot->position().y, 1e-3f);
    EXPECT_LT(Heights(drawn).second, Heights(crate).second);
}

TEST_F(OtageTest, EverySpotStaysOnScreenInANarrowWindow) {
    Screen::SetResolution(500, 700);
    StartTournament(kRyoko);
    Load();
    for (const Ref<Transform>& spot : manager->poolPosition) {
        // The point tested lies 2.5 units above the spot, so a place whose foot is in view but
        // whose upper part is cut off fails.
        const Vector3 p = Camera::main()->WorldToScreenPoint(spot->position() + Vector3(0.f, 2.5f, 0.f));
        EXPECT_GT(p.x, 0.f);
        EXPECT_LT(p.x, 500.f);
        EXPECT_GT(p.y, 0.f);
        EXPECT_LT(p.y, 700.f);
    }
    // The resolution is static and would carry over into later tests, while FlickThrough counts on
    // a height of 1080.
    Screen::SetResolution(1920, 1080);
}

TEST_F(OtageTest, TheExplosiveCompetitionsMissionPlaysItsOwnSpotsAndWaves) {
    constexpr uint32_t kExplosive = 5;
    // The last argument is the mission's id, and the section read below is keyed by the same 1.
    StartTournament(kRyoko, kExplosive, 1);
    game->difficultyType = DifficultyMode::ELITE;
    Load();
    const ContentFile file = ContentFile::Load("levels/otage.json");
    const ContentNode section = file.root()["missions"]["1"];
    const std::vector<ContentNode> spots = section["spots"].Items();
    ASSERT_EQ(manager->poolPosition.size(), spots.size());
    for (size_t i = 0; i < spots.size(); ++i)
        EXPECT_NEAR(glm::length(manager->poolPosition[i]->position() - ContentValues::Vec3(spots[i])), 0.f, 1e-4f) << i;
    // The lists hold one entry per mode, and index 2 is the one for ELITE, chosen above.
    EXPECT_EQ(manager->currentRangeTarget.size(), section["waves"][2].size());
    EXPECT_FLOAT_EQ(manager->timeAppear, section["timeAppear"][2].Float());
    EXPECT_FALSE(log->Contains("no section")) << "the mission fell back on another section";
}

TEST_F(OtageTest, TheLuckyCardHidesAtOneOfTheCourtyardsPlacesAndStaysOverItOnScreen) {
    StartTournament(kRyoko);
    Load();
    GameObject* spot = GameObject::Find("LuckyCardSpot");
    GameObject* card = GameObject::Find("LuckyCard");
    ASSERT_TRUE(spot && card);
    Step();
    const Vector3 p = spot->transform()->position();
    bool inside = false;
    // The card may pick any of the places, so the test asks whether its spot lies inside at least
    // one of the boxes and does not expect a particular one.
    for (auto* box : GameObject::Find("LuckyCardPlaces")->GetComponentsInChildren<BoxCollider2D>())
        if (box->gameObject()->name() == "Place" && box->OverlapPoint({p.x, p.y})) inside = true;
    EXPECT_TRUE(inside) << p.x << ", " << p.y;
    EXPECT_FLOAT_EQ(p.z, 9.f);
    const Vector3 screen = Camera::main()->WorldToScreenPoint(p);
    const Vector2 at = card->GetComponent<RectTransform>()->GetScreenPosition();
    // The card is a screen element while its spot is in the world, so the spot is projected
    // through the camera and the two must agree within a pixel.
    EXPECT_NEAR(at.x, screen.x, 1.f);
    EXPECT_NEAR(at.y, screen.y, 1.f);
}

TEST_F(OtageTest, BelowEliteNoGuardWalksTheCourtyard) {
    StartTournament(kRyoko);
    game->difficultyType = DifficultyMode::NINJA;
    Load();
    // One second longer than the ELITE test waits before it finds the guard.
    RunFor(6.f);
    EXPECT_EQ(GameObject::Find("Patrol"), nullptr);
}

TEST_F(OtageTest, InEliteAGuardWalksRoundTheCratesAndDroppingHimGivesBonusSeconds) {
    StartTournament(kRyoko);
    game->difficultyType = DifficultyMode::ELITE;
    Load();
    RunFor(5.f);
    GameObject* guard = GameObject::Find("Patrol");
    ASSERT_NE(guard, nullptr);
    const Vector3 start = guard->transform()->position();
    bool clear = true;
    // Follows the guard for eleven seconds, frame by frame, because a look at the end alone would
    // miss a crate he had crossed on the way.
    for (int i = 0; i < 60 * 11; ++i) {
        Step();
        const Vector3 p = guard->transform()->position();
        for (const auto& spot : manager->poolPosition) {
            const Vector3 crate = spot->position() - Vector3(0, 0, 0.5f);
            // He is inside a crate only if he is within 0.75 of its centre on both axes. Passing
            // at x off by 0.5 and z off by 1 is clear. The centre is taken half a unit in front of
            // the spot.
            if (std::abs(p.x - crate.x) < 0.75f && std::abs(p.z - crate.z) < 0.75f) clear = false;
        }
    }
    EXPECT_TRUE(clear) << "the guard walked through a crate";
    EXPECT_GT(glm::length(guard->transform()->position() - start), 8.f);
    EXPECT_GT(guard->GetComponent<TargetMovement>()->_currentIdTarget, 0);

    const float before = manager->chronometer->CurrentTime();
    auto* target = guard->GetComponent<TargetBonusTime>();
    target->Hit(target->maxHealth);
    // No Step lies between the two readings, so the difference is the bonus alone, without any
    // time run off the clock.
    EXPECT_NEAR(manager->chronometer->CurrentTime() - before, 3.f, 0.05f);
    EXPECT_FALSE(guard->activeSelf());
    EXPECT_EQ(target->BonusText(), Localization::GetTranslation("Resultat/VERYGOOD_commentary") + " +3s");
}

TEST_F(OtageTest, RunningOutOfTimeEndsTheMissionInATournament) {
    StartTournament(kRyoko);
    Load();
    // Nothing is thrown, so the clock is what ends the mission, one second inside this wait.
    RunFor(manager->chronometer->Time() + 1.f);
    ASSERT_TRUE(manager->isEnding);
    // A time-out earns no speed score, which is why other tests read a positive one as a win.
    EXPECT_EQ(Score(ScoreType::SPEED), 0);
    EXPECT_TRUE(Human()->isMissionPlayed(MissionType::SHURIKEN, 0));
    const auto ranked = game->GetPlayerListSort();
    for (const auto& p : ranked) EXPECT_TRUE(p->isMissionPlayed(MissionType::SHURIKEN, 0));
}

/// The player's aids act through the real swipe or tap and the real launcher.
TEST_F(OtageTest, AssistedAimBendsANearMissOntoTheTargetAndTapToThrowHitsTheTargetTapped) {
    // The name does more than label a failure: it also selects the gesture further down, so a
    // swipe case must not contain the word tap.
    struct Case {
        const char* name;
        float cone;
        bool tap;
        bool hits;
    };
    const Case cases[] = {
        {"a near miss, no aid", 0.f, false, false},
        {"a near miss, assisted", 20.f, false, true},
        {"a tap, no aid", 0.f, false, false},
        {"a tap, tap to throw", 0.f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are made before Load, and the swipe manager of the new scene is then
        // checked for the cone.
        AccessibilitySettings::SetTapToThrow(c.tap);
        AccessibilitySettings::SetAssistedAim(int(c.cone));
        // With one target per wave, the aid has a single candidate to bend towards.
        Load([](OtageManager& m) { m.currentRangeTarget = {{0, 1}, {1, 2}}; });
        EXPECT_EQ(OtageSwipeGestureManager::Instance()->assistedAimCone, c.cone);
        ASSERT_TRUE(RunUntilShown());
        RunFor(0.3f);  // standing still
        const bool tapping = std::string(c.name).find("tap") != std::string::npos;
        if (tapping) {
            const Vector3 at = Camera::main()->WorldToScreenPoint(Chest(0));
            sim->Tap({at.x, at.y});
        } else {
            // The 1.2 units to the side are enough to miss without help, as the first case checks,
            // and close enough for the 20-degree setting to correct.
            FlickThrough(Chest(0) + Vector3(1.2f, 0.f, 0.f));  // beside its shoulder
        }
        RunFor(0.7f);
        EXPECT_EQ(At(0)->IsDead(), c.hits);
    }
}

TEST_F(OtageTest, ASlowerGameSpeedSlowsTheClockAndTheTargetsAndIsMarkedOnTheSheet) {
    // Full speed runs first as the control, and must leave the sheet unmarked.
    for (const int pace : {100, 60}) {
        SCOPED_TRACE(pace);
        AccessibilitySettings::SetGameSpeed(pace);
        Time::timeScale = 1.f;  // as the scene loader does after the last mission's end
        Load();
        const float clock = manager->chronometer->CurrentTime();
        RunFor(2.f);
        // Two seconds of play at 60 must take 2 * 60 / 100 = 1.2 seconds off the clock. The frame
        // time shrinks in step, from 1/60 to 0.01 seconds.
        EXPECT_NEAR(clock - manager->chronometer->CurrentTime(), 2.f * float(pace) / 100.f, 0.05f);
        // Every mover steps by the game's frame time.
        EXPECT_NEAR(Time::deltaTime, float(pace) / 100.f / 60.f, 1e-5f);
        manager->EndGame(EndingType::WIN);
        RunFor(3.f);
        GameObject* sheet = GameObject::Find("ResultSheet");
        ASSERT_NE(sheet, nullptr);
        GameObject* mark = nullptr;
        // Passes true to include inactive objects, because at full speed the mark is expected to
        // exist but stay hidden.
        for (Text* text : sheet->GetComponentsInChildren<Text>(true))
            if (text->gameObject()->name() == "PaceMark") mark = text->gameObject();
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->activeInHierarchy(), pace < 100);
        if (pace < 100) EXPECT_EQ(mark->GetComponent<Text>()->text, "Played at 60 % speed");
    }
    // The last pass ran at 60, so destroying the manager must bring the scale back to 1 for
    // whatever comes after the mission.
    Destroy(manager->gameObject());
    StepFrames(2);
    EXPECT_EQ(Time::paceScale, 1.f);  // only missions run slower
}

}  // namespace
}  // namespace veka::test
