/*
 * Plays the pirate deck and the boat crossing as whole scenes, with simulated swipes or with none,
 * and checks endings, recorded scores, scenery and allocations. The fixture installs the input
 * simulator and registers both builders; LoadDeck and LoadCrossing load a scene, keep its manager
 * and start play if a tutorial is holding it back. Where a test names a mission, StartTournament
 * comes before the load, because the scene is built for the mission then current. FlickThrough
 * turns a world point into a finger movement. Tests that change the screen size set it back to
 * 1920 by 1080, as the size outlives a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gestures/KunaiSwipeGestureManager.h"
#include "levels/barque/BarqueManager.h"
#include "levels/barque/BarqueScene.h"
#include "levels/pirate/GridMovement.h"
#include "levels/pirate/Pirate.h"
#include "levels/pirate/PirateManager.h"
#include "levels/pirate/PirateScene.h"
#include "levels/pirate/PowderBarrel.h"
#include "mission/InterfaceManager.h"
#include "mission/MissionFixture.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/input/InputSimulator.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "targets/Target.h"
#define VEKA_ALLOCATION_COUNTER_ELSEWHERE
#include "support/AllocationCounter.h"
#include "tournament/TournamentContent.h"

namespace veka::test {
namespace {

// The two ids differ so that both scenes stay registered and one test can load them in turn.
constexpr int kPirateScene = 9;
constexpr int kBarqueScene = 10;
constexpr uint32_t kKunaiCompetition = 3;
constexpr uint32_t kExplosiveCompetition = 5;
constexpr uint32_t kKenji = 3;  // no favour for the kunai: no power in play

class KunaiScenesTest : public MissionFixture {
protected:
    KunaiScenesTest() {
        sim = &InputSimulator::Install(*engine);
        engine->scenes().Register(kPirateScene, "PIRATE", [](Scene& scene) { BuildPirateScene(scene); });
        engine->scenes().Register(kBarqueScene, "BARQUE", [](Scene& scene) { BuildBarqueScene(scene); });
    }

    // Loads the pirate scene and leaves it in play, with both `deck` and the base fixture's
    // `gameplay` pointing at its manager. Each call builds a new scene, so a grid pointer taken
    // before it must be fetched again.
    void LoadDeck() {
        engine->scenes().LoadScene(kPirateScene);
        deck = PirateManager::Instance();
        ASSERT_NE(deck, nullptr);
        gameplay = deck;
        // One frame has to pass before gameStarted() is asked, so that the scene can start by
        // itself if it has no tutorial to show.
        Step();
        if (!deck->gameStarted()) {
            // As the tutorial's start button does.
            deck->_startTutorial->Hide();
            deck->PlayGame();
        }
        Step();
    }

    // Follows the same order as LoadDeck: load, one frame, start if the tutorial is waiting, one
    // more frame.
    void LoadCrossing() {
        engine->scenes().LoadScene(kBarqueScene);
        crossing = BarqueManager::Instance();
        ASSERT_NE(crossing, nullptr);
        gameplay = crossing;
        Step();
        if (!crossing->gameStarted()) {
            crossing->_startTutorial->Hide();
            crossing->PlayGame();
        }
        Step();
    }

    /// A flick whose straight throw from under the finger passes through `point`.
    void FlickThrough(const Vector3& point) {
        // The swipe runs straight up the screen below the target, so the only unknown is the
        // height at which the finger lifts. The loop tries the heights in turn and keeps the one
        // whose throw passes closest to the point.
        const SwipeGestureManager& swipe = *KunaiSwipeGestureManager::Instance();
        Camera* camera = Camera::main();
        const Vector3 at = camera->WorldToScreenPoint(point);
        // Starts 150 pixels under the target or the swipe start line, whichever is lower, but
        // never below 10. With the line at 0.25 of 1080 pixels, that is 270, a target at 600 gives
        // a start at 120 and a target at 100 gives 10.
        const Vector2 from(at.x, std::max(10.f, std::min(at.y, swipe.startSwipeLine.y * 1080.f) - 150.f));
        float best = 1e9f, bestY = 0.f;
        // Begins 100 pixels above the start so the swipe is never too short. From a start at 120
        // it tries 220, 222 and so on up to 1078, which is 430 heights.
        for (float y = from.y + 100.f; y < 1080.f; y += 2.f) {
            const Vector3 s = swipe.GetScreenPointToWorld(swipe.GetStartTouchWorld(from));
            const Vector3 e = swipe.GetWorldPositionOnPlane({at.x, y, camera->nearClipPlane}, 0.f);
            const Vector3 d = glm::normalize(e - s);
            // The distance from the point to the line of the throw: the cross product's length, as
            // d has length one. An offset of (3, 4, 0) from s with d along y gives 3.
            const float miss = glm::length(glm::cross(point - s, d));
            if (miss < best) best = miss, bestY = y;
        }
        sim->Swipe(from, {at.x, bestY}, 0.1f);
    }

    /// Where a pirate's hit box will be once a flick and its kunai have gone.
    static Vector3 Ahead(const GridMovement& m) {
        // Aims at the collider's object, not the pirate's root, and leads it by a quarter of a
        // second: at speed 4 the aim is one unit ahead. This covers the tenth of a second of the
        // swipe and part of the flight.
        const Transform* box = m.myCollider->transform();
        return box->position() + m._currentDirection * (m._currentSpeed * 0.25f);
    }

    InputSimulator* sim = nullptr;
    PirateManager* deck = nullptr;
    BarqueManager* crossing = nullptr;
};

TEST_F(KunaiScenesTest, RealSwipesStopEveryPirateOfTheDeckAndTheScoreReachesTheTournament) {
    StartTournament(kKenji, kKunaiCompetition, 0);
    LoadDeck();
    const PirateManager::GridManager* grid = deck->CurrentGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_FALSE(grid->targets.empty());
    // The guard bounds the rounds, so a pirate that cannot be hit ends in a failed assertion and
    // not in an endless loop.
    for (int guard = 0; guard < 400 && !deck->isEnding; ++guard) {
        for (const PirateManager::GridTarget& target : grid->targets) {
            const GridMovement* m = target.gridMovement.Get();
            // The ending is tested again for each pirate because the throw before may have
            // finished the mission in the middle of a round.
            if (deck->isEnding || !m->Walking() || m->GetComponent<Pirate>()->IsDead()) continue;
            FlickThrough(Ahead(*m));
            // Gives the kunai time to land before the next pirate's state is read, so that no
            // second throw is spent on one already hit.
            RunFor(0.4f);
        }
        // Keeps time moving in a round where no pirate can be aimed at.
        RunFor(0.05f);
    }
    ASSERT_TRUE(deck->isEnding);
    ASSERT_TRUE(deck->endingType().has_value());
    EXPECT_EQ(*deck->endingType(), EndingType::WIN);
    EXPECT_EQ(deck->PirateHit(), int(grid->targets.size()));
    EXPECT_GT(Score(ScoreType::PRECISION), 0);
    auto human = Human();
    EXPECT_TRUE(human->isMissionPlayed(MissionType::KUNAI, 0));
    // The tournament must hold the very total the manager reports, not merely some score.
    EXPECT_EQ(human->GetMissionScore(MissionType::KUNAI, 0), deck->GetTotalScore());
}

TEST_F(KunaiScenesTest, PiratesLeftAloneBoardTheShipAndTheMissionIsLost) {
    StartTournament(kKenji, kKunaiCompetition, 2);
    Screen::SetResolution(1280, 720);  // a canvas scaled down from its reference size
    LoadDeck();
    const GridMovement* counting = nullptr;
    float countX = 0.f, pirateX = 0.f;
    for (int i = 0; i < 60 * 90 && !deck->isEnding; ++i) {
        Step();
        // Only the first countdown to appear is recorded. Both positions are taken in the same
        // frame, since the pirate may move on afterwards.
        for (const PirateManager::GridTarget& t : deck->CurrentGrid()->targets)
            if (!counting && t.gridMovement->endCountAppear) {
                counting = t.gridMovement.Get();
                countX = counting->endCountRect->anchoredPosition.x;
                pirateX = Camera::main()->WorldToScreenPoint(counting->main->position()).x;
            }
    }
    // The count stands over the pirate, in the canvas's units.
    ASSERT_NE(counting, nullptr);
    // Dividing pixels by the scale gives canvas units. With a scale of 2/3, pixel 640 becomes 960
    // and a width of 1280 becomes 1920; a count 200 wide is then kept between 100 and 1820 so that
    // it stays on the screen.
    const float scale = InterfaceManager::Instance()->GetRealScaleFactore();
    const float half = counting->endCountRect->sizeDelta.x * 0.5f;
    EXPECT_NEAR(countX, std::clamp(pirateX / scale, half, float(Screen::width) / scale - half), 1.f);
    // Makes sure the small screen really shrank the canvas; at a scale of 1 the check above could
    // not tell pixels from canvas units.
    EXPECT_LT(scale, 1.f);
    // Restored ahead of the next assertion, which could leave the test early.
    Screen::SetResolution(1920, 1080);
    ASSERT_TRUE(deck->endingType().has_value());
    EXPECT_EQ(*deck->endingType(), EndingType::LOSE);
    EXPECT_EQ(deck->PirateHit(), 0);
}

// The ship around the grid is scenery: the bulwark closes the top of the screen behind the first line, a
// rope lies on every line but the last, the quarterdeck's edge and its barrier run along the whole last line,
// and none of it has a collider that a kunai or a pirate's look-ahead could meet.
TEST_F(KunaiScenesTest, TheShipAroundTheGridFramesItWithoutStandingInThePlay) {
    StartTournament(kKenji, kKunaiCompetition, 0);
    // One wide screen and one taller than it is wide; the deck is loaded anew for each so that it
    // is built at that size.
    for (const Vector2 size : {Vector2(1280, 720), Vector2(500, 700)}) {
        SCOPED_TRACE(size.x);
        Screen::SetResolution(int(size.x), int(size.y));
        LoadDeck();
        const PirateManager::GridManager* grid = deck->CurrentGrid();
        ASSERT_NE(grid, nullptr);
        Transform* ship = grid->parent.Get();
        const Camera* camera = Camera::main();
        // Takes a point in the ship's own space and returns its height on the screen, where larger
        // is higher.
        auto screenY = [&](const Vector3& local) { return camera->WorldToScreenPoint(ship->TransformPoint(local)).y; };

        const Transform* bulwark = ship->Find("Bulwark");
        ASSERT_NE(bulwark, nullptr);
        const float base = screenY(bulwark->localPosition());
        EXPECT_GT(base, screenY(grid->lines.front().start));
        EXPECT_LT(base, size.y);
        float height = 0.f;
        // The tallest vertex gives the top of the wall, which has to lie beyond the upper edge of
        // the screen while its base stays inside.
        for (const Vector3& v : bulwark->GetComponent<MeshFilter>()->mesh->vertices) height = std::max(height, v.y);
        EXPECT_GT(screenY(bulwark->localPosition() + Vector3(0.f, height, 0.f)), size.y);  // no gap above it

        const size_t last = grid->lines.size() - 1;
        // Rope names count from 1: a grid of five lines must have Rope1 to Rope4 and no Rope5.
        for (size_t i = 0; i < last; ++i) EXPECT_NE(ship->Find("Rope" + std::to_string(i + 1)), nullptr) << i;
        EXPECT_EQ(ship->Find("Rope" + std::to_string(last + 1)), nullptr);
        const GridLine& goal = grid->lines[last];
        const Transform* quarterdeck = ship->Find("Quarterdeck");
        ASSERT_NE(quarterdeck, nullptr);
        EXPECT_TRUE(quarterdeck->gameObject()->activeSelf());
        EXPECT_LT(quarterdeck->localPosition().z, goal.start.z);
        // The limits start the wrong way round, so the first post found sets both.
        float left = 1e9f, right = -1e9f;
        int posts = 0;
        for (Transform* child : ship->children()) {
            const std::string& name = child->gameObject()->name();
            if (name.starts_with("Barrier")) {
                ++posts;
                left = std::min(left, child->localPosition().x);
                right = std::max(right, child->localPosition().x);
                EXPECT_NEAR(child->localPosition().z, goal.start.z, 1e-4f);
            }
            const bool scenery = name == "Planks" || name.starts_with("Bulwark") || name == "Rigging" ||
                                 name == "Quarterdeck" ||
                                 name.starts_with("Rope") || name.starts_with("Barrier") || name.starts_with("Prop");
            // Searches the children as well, because a collider deeper inside a piece of scenery
            // would still stop a kunai. Pirates and kegs are not in the list of names and keep
            // theirs.
            if (scenery) EXPECT_EQ(child->GetComponentInChildren<Collider>(), nullptr) << name;
        }
        EXPECT_GT(posts, 1);
        // The line may run either way along x, hence the smaller and the larger of its two ends.
        EXPECT_LE(left, std::min(goal.start.x, goal.end.x));
        EXPECT_GE(right, std::max(goal.start.x, goal.end.x));
    }
    Screen::SetResolution(1920, 1080);
}

TEST_F(KunaiScenesTest, TheExplosiveDeckHasPowderKegsThatAKunaiSetsOffTakingOutThePiratesNearIt) {
    StartTournament(kKenji, kExplosiveCompetition, 0);
    LoadDeck();
    EXPECT_FALSE(log->Contains("no section")) << "the mission fell back on another section";
    const PirateManager::GridManager* grid = deck->CurrentGrid();
    ASSERT_NE(grid, nullptr);
    // Obstacles without a PowderBarrel are passed over.
    std::vector<PowderBarrel*> kegs;
    for (const PirateManager::GridObstacle& o : grid->obstacles)
        if (auto* b = o.transform->GetComponent<PowderBarrel>()) kegs.push_back(b);
    ASSERT_FALSE(kegs.empty());
    // Waits for a pirate to come near a keg (they turn away from one ahead of them), then strikes that keg.
    PowderBarrel* keg = nullptr;
    // Returns true once a walking pirate is within nine tenths of a keg's blast radius, and stores
    // that keg on the way through the comma operator. With a radius of 2 the pirate must be nearer
    // than 1.8, which leaves it some room to walk on while the kunai flies.
    auto nearKeg = [&] {
        for (PowderBarrel* b : kegs)
            for (const PirateManager::GridTarget& t : grid->targets)
                if (t.gridMovement->Walking() &&
                    glm::length(t.gridMovement->main->position() - b->transform()->position()) < b->radius * 0.9f)
                    return keg = b, true;
        return false;
    };
    // The search runs before each frame, so stepping stops in the very state in which the pirate
    // was found near. If the mission ends first, the keg stays null and the assertion below
    // reports it.
    for (int i = 0; i < 60 * 60 && !nearKeg() && !deck->isEnding; ++i) Step();
    ASSERT_NE(keg, nullptr) << "no pirate walked by a keg";
    // Aims half a unit above the keg's own position.
    FlickThrough(keg->transform()->position() + Vector3(0.f, 0.5f, 0.f));
    for (int i = 0; i < 60 && !keg->Exploded(); ++i) Step();
    EXPECT_TRUE(keg->Exploded());
    // The only flick was aimed at the keg, so a counted pirate points to the blast.
    EXPECT_GE(deck->PirateHit(), 1);
}

TEST_F(KunaiScenesTest, RealSwipesBringTheBoatHomeAndTheScoreReachesTheTournament) {
    StartTournament(kKenji, kKunaiCompetition, 1);
    // Has to follow StartTournament and precede the load, so that the crossing is built in this
    // mode.
    game->difficultyType = DifficultyMode::ELITE;  // no aiming aids: every kunai flies as flicked
    LoadCrossing();
    ASSERT_FALSE(crossing->levelSteps.empty());
    int struck = 0;
    for (int guard = 0; guard < 60 * 60 && !crossing->isEnding; ++guard) {
        // The attacker nearest the boat first.
        const Target* nearest = nullptr;
        float best = 1e9f;
        for (const Ref<Component>& c : crossing->Targets()) {
            // The list holds plain components; the cast gives null for one that is not a Target,
            // and it is skipped like an attacker that has not appeared or is already dead.
            const auto* t = dynamic_cast<const Target*>(c.Get());
            if (!t || !t->IsAppear() || t->IsDead()) continue;
            // Depth alone stands for the distance to the boat: the smallest z is the attacker that
            // has come closest.
            const float d = t->transform()->position().z;
            if (d < best) best = d, nearest = t;
        }
        if (!nearest) {
            Step();
            continue;
        }
        // Aims at the first trigger, where a kunai can strike, and at its present position,
        // without the lead that Ahead gives for pirates.
        FlickThrough(nearest->triggers.front()->transform()->position());
        RunFor(0.35f);
    }
    // Counted once at the end, so an attacker struck by several kunai still counts as one.
    for (const Ref<Component>& c : crossing->Targets())
        if (const auto* t = dynamic_cast<const Target*>(c.Get()); t && t->IsDead()) ++struck;
    ASSERT_TRUE(crossing->endingType().has_value());
    EXPECT_EQ(*crossing->endingType(), EndingType::WIN);
    EXPECT_GT(crossing->Health(), 0.f);
    EXPECT_GT(struck, 0);
    auto human = Human();
    EXPECT_TRUE(human->isMissionPlayed(MissionType::KUNAI, 1));
    EXPECT_EQ(human->GetMissionScore(MissionType::KUNAI, 1), crossing->GetTotalScore());
}

TEST_F(KunaiScenesTest, AttackersLeftAloneSinkTheBoat) {
    StartTournament(kKenji, kKunaiCompetition, 1);
    LoadCrossing();
    int hits = 0;
    // Connected after the load, because the manager belongs to the scene just built.
    crossing->onHitPlayer.AddListener([&] { ++hits; });
    for (int i = 0; i < 60 * 60 && !crossing->isEnding; ++i) Step();
    ASSERT_TRUE(crossing->endingType().has_value());
    EXPECT_EQ(*crossing->endingType(), EndingType::LOSE);
    // The boat may not sink on fewer hits than its health: with a health of 3, at least three must
    // have landed.
    EXPECT_GE(float(hits), crossing->maxHealth);
}

TEST_F(KunaiScenesTest, TheBuiltDeckAndCrossingPlaySteadyFramesWithoutAllocating) {
    LoadDeck();
    // Loading and the first second of play stay outside the count, since building a scene
    // allocates.
    RunFor(1.f);  // every pirate walking and looking ahead
    {
        AllocationCounter counter;
        StepFrames(30);
        EXPECT_EQ(counter.allocations(), 0) << "deck";
    }
    LoadCrossing();
    RunFor(2.5f);  // the first attackers diving at the boat over the scrolling sea
    // The deck's counter is gone by now, so loading the crossing was not counted by either one.
    AllocationCounter counter;
    StepFrames(30);
    EXPECT_EQ(counter.allocations(), 0) << "crossing";
}

}  // namespace
}  // namespace veka::test
