/*
 * Checks the pirate level from a single walker up to the manager that decides the game. PirateTest
 * puts movers on hand-written lines and drives them with RunMove, while PirateDeckTest adds a
 * camera, a deck and a manager that lays the lines from the screen and starts the movers with
 * PlayGame. Time passes through Step and RunFor, so expected positions follow from speed times
 * seconds. Movers and pirates report through events, and a test that wants them to reach the
 * manager has to connect onEndGrid and onDead itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "levels/pirate/GridMovement.h"
#include "levels/pirate/GridObstacleContact.h"
#include "levels/pirate/Pirate.h"
#include "levels/pirate/PirateLook.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "levels/pirate/PirateDifficulty.h"
#include "levels/pirate/PirateManager.h"
#include "levels/pirate/PowderBarrel.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/HeadlessFixture.h"

namespace veka::test {
namespace {

/// Three horizontal lines ten units long, 2 and then 4.5 units apart (the last step).
std::vector<GridLine> Ladder() {
    // x runs from 0 at a line's start to 10 at its end, and z drops from 10 to 8 to 3.5. Tests
    // therefore read walking in x and stepping down in z.
    return {{{0, 0, 10}, {10, 0, 10}}, {{0, 0, 8}, {10, 0, 8}}, {{0, 0, 3.5f}, {10, 0, 3.5f}}};
}

class PirateTest : public HeadlessFixture {
protected:
    /// A pirate as the deck holds it: the mover on the root, its hit box two levels below.
    GridMovement* MakePirate(const std::vector<GridLine>& grid, int line, bool positive, float percent,
                             float speed = 3.f) {
        GameObject* root = GameObject::Create("Pirate");
        GameObject* body = GameObject::Create("Body", root->transform());
        GameObject* hit = GameObject::Create("Hit", body->transform());
        // The hit box sits on the layer that maskRayCast looks for, which is how pirates notice
        // one another. Crates use another layer and are not seen by that ray.
        hit->SetLayer(Layers::Target);
        auto* box = hit->AddComponent<BoxCollider>();
        // Half of the 0.02 width is 0.01, so a ray meets the box 0.01 before the other pirate's
        // centre.
        box->SetSize(Vector3(0.02f, 1.f, 0.02f));
        auto* movement = root->AddComponent<GridMovement>();
        movement->main = Ref<Transform>(root->transform());
        movement->myCollider = Ref<Collider>(box);
        movement->maskRayCast = LayerMask(1 << Layers::Target);
        // One frame at 60 per second adds about 16.7, far above the speeds used here, so a mover
        // reaches its allowed speed at once and distances stay easy to work out.
        movement->acceleration = 1000.f;
        movement->speed = speed;
        // The grid goes in before the placement, which needs its lines. Deck tests pass an empty
        // grid and leave the placement to the manager.
        movement->Grid(grid);
        movement->InstantMoveOnLine(line, positive, percent);
        return movement;
    }
    static float X(const GridMovement* m) { return m->main->localPosition().x; }
};

TEST_F(PirateTest, APirateAtSeventyPercentStepsDownAtTheEndAndWalksBackTowardsTheStart) {
    GridMovement* pirate = MakePirate(Ladder(), 0, true, 0.7f);
    int negative = 0;
    pirate->onNegativeDirection.AddListener([&] { ++negative; });
    pirate->RunMove();
    // From x = 7 the end is 1 s away, so at 1.1 s the step down has begun. `_idLine` already names
    // the new line while `_nextLineMove` is still true.
    RunFor(1.1f);  // 3 units at speed 3
    EXPECT_EQ(pirate->_idLine, 1);
    EXPECT_TRUE(pirate->_nextLineMove);
    // Two units at speed 3 take about 0.67 s, so the step ends near 1.67 s and this check falls at
    // 1.8 s.
    RunFor(0.7f);  // the 2-unit step down
    EXPECT_FALSE(pirate->_nextLineMove);
    EXPECT_FALSE(pirate->_positiveDirection);
    EXPECT_GT(negative, 0);
    const float arrived = X(pirate);
    EXPECT_NEAR(pirate->main->localPosition().z, 8.f, 0.06f);
    // Half a second covers about 1.5 units, which leaves room for the 1 unit asked for.
    RunFor(0.5f);
    EXPECT_LT(X(pirate), arrived - 1.f);
}

TEST_F(PirateTest, ThePirateAheadCapsTheSpeedAndTurnsItRoundWhenItFacesOrHasStopped) {
    struct Case {
        float distance;
        bool otherPositive;
        bool otherWalking;
        float cap;  // times the speed; the other's hit box starts 0.01 before its centre
        bool turns;
    };
    // Within 2 units the caps follow (gap - 0.5) / 2, where the gap is the distance less 0.01. A
    // distance of 1.99 gives 1.98 and a cap of 0.74, and 1.01 gives 1.00 and 0.25. The turn is
    // decided on the same gap: 0.72 leaves 0.71 and no turn, 0.69 leaves 0.68 and a turn.
    const Case cases[] = {
        {2.51f, false, true, 1.f, false},     // beyond the look-ahead
        {1.99f, false, true, 0.74f, false},   // seen within 2 units
        {1.01f, false, true, 0.25f, false},
        {0.72f, false, true, 0.105f, false},
        {0.69f, false, true, 0.09f, true},    // facing each other at 0.7 or less
        {0.65f, true, false, 0.07f, true},    // following a stopped pirate
        {0.65f, true, true, 0.07f, false},    // following a walking one only slows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        GridMovement* walker = MakePirate(Ladder(), 0, true, 0.3f);
        // With speed 0 the other pirate stays where it is put. Whether it counts as walking
        // depends on RunMove and StopMove, not on real movement.
        GridMovement* other = MakePirate(Ladder(), 0, c.otherPositive, 0.f, 0.f);
        other->main->SetLocalPosition(walker->main->localPosition() + Vector3(c.distance, 0, 0));
        other->RunMove();
        if (!c.otherWalking) other->StopMove();
        walker->RunMove();
        Step();  // the first frame sets the walking direction
        // The first frame has already moved the walker, so both are put back to make the distance
        // exact for the frame that is measured.
        walker->main->SetLocalPosition({3.f, 0.f, 10.f});
        other->main->SetLocalPosition({3.f + c.distance, 0.f, 10.f});
        Step();
        EXPECT_NEAR(walker->_currentMaxSpeed, 3.f * c.cap, 0.01f);
        EXPECT_EQ(!walker->_positiveDirection, c.turns);
        // Both must be gone before the next case, or their hit boxes would still stand on the line
        // where the new walker looks ahead. The Step gives the removal a frame.
        Destroy(walker->gameObject());
        Destroy(other->gameObject());
        Step();
    }
}

TEST_F(PirateTest, OfTwoPiratesWalkingTowardsEachOtherTheFirstToComeWithinReachTurnsAndTheOtherFollows) {
    GridMovement* a = MakePirate(Ladder(), 0, true, 0.3f, 1.5f);
    // Walking the negative way, it starts 30 percent in from the line's end, at x = 7, facing the
    // first pirate at x = 3.
    GridMovement* b = MakePirate(Ladder(), 0, false, 0.3f, 1.5f);
    a->RunMove();
    b->RunMove();
    float closest = 100.f;
    for (int i = 0; i < 300 && a->_positiveDirection != b->_positiveDirection; ++i) {
        Step();
        closest = std::min(closest, X(b) - X(a));
    }
    EXPECT_EQ(a->_positiveDirection, b->_positiveDirection);
    EXPECT_GT(closest, 0.5f);
    // A turn comes at a gap of 0.7, which is 0.71 between centres; the remaining 0.01 allows for
    // movement within a frame.
    EXPECT_LE(closest, 0.72f);
    // One more second shows that the pair has settled: the one behind follows a walking pirate, so
    // it slows down instead of turning again.
    RunFor(1.f);
    EXPECT_EQ(a->_positiveDirection, b->_positiveDirection);
    EXPECT_GT(X(b) - X(a), 0.5f);
}

TEST_F(PirateTest, TheLastStepCountsDownThreeTwoOneZeroAndArrivesAtTheEndOfTheGrid) {
    GridMovement* pirate = MakePirate(Ladder(), 1, true, 1.f);  // at the end of the line before the last
    GameObject* count = GameObject::Create("Countdown");
    // The display starts switched off, and the check at the end that it is active shows that the
    // mover switched it on.
    count->SetActive(false);
    pirate->endCountRect = Ref<RectTransform>(count->AddComponent<RectTransform>());
    pirate->endCountText = Ref<Text>(count->AddComponent<Text>());
    pirate->endCountAnimator = Ref<Animator>(count->AddComponent<Animator>());
    pirate->endCountAnimator->SetController(AnimatorController::Load("Countdown"));
    int ended = 0, stopped = 0;
    std::vector<int> ticks;
    pirate->onCountdown.AddListener([&](int seconds) { ticks.push_back(seconds); });
    pirate->onEndGrid.AddListener([&] { ++ended; });
    pirate->onStopMove.AddListener([&] { ++stopped; });
    pirate->RunMove();
    std::vector<std::string> shown;
    for (int i = 0; i < 60 * 5 && !ended; ++i) {
        Step();
        const std::string& t = pirate->endCountText->text;
        // The text stays the same for many frames, so a value is stored when it differs from the
        // last one. The order and any repeat after a change are still caught.
        if (!t.empty() && (shown.empty() || shown.back() != t)) shown.push_back(t);
    }
    // The last step is 4.5 units and the countdown lasts 3 s, so the starting speed of 3 is
    // replaced by 1.5.
    EXPECT_FLOAT_EQ(pirate->speed, 1.5f);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(ticks, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(pirate->_move);
    EXPECT_EQ(stopped, 0);  // the countdown stays until the scene stops the pirate
    EXPECT_TRUE(count->activeSelf());
}

TEST_F(PirateTest, APirateStoppedBeforeItsLastLineLeavesItsCountdownHidden) {
    GridMovement* pirate = MakePirate(Ladder(), 0, true, 1.f);
    GameObject* count = GameObject::Create("Countdown");
    // Unlike in the countdown test, this object stays active, so what hides it is a scale of zero.
    pirate->endCountRect = Ref<RectTransform>(count->AddComponent<RectTransform>());
    pirate->endCountText = Ref<Text>(count->AddComponent<Text>());
    pirate->endCountAnimator = Ref<Animator>(count->AddComponent<Animator>());
    pirate->endCountAnimator->SetController(AnimatorController::Load("Countdown"));
    pirate->RunMove();
    // Half a second covers 1.5 of the 2 units down to the middle line, so the pirate is stopped
    // during a step that is not the last.
    RunFor(0.5f);
    pirate->StopMove();
    float largest = 0.f;
    for (int i = 0; i < 30; ++i) {
        Step();
        // Keeping the largest scale catches a display that flashes up for a single frame.
        largest = std::max(largest, count->transform()->localScale().x);
    }
    EXPECT_EQ(largest, 0.f);
}

TEST_F(PirateTest, EachHitCostsAPointAndAFifthOfTheStartingSpeedAndTheThirdStopsThePirate) {
    GridMovement* movement = MakePirate(Ladder(), 0, true, 0.f);
    auto* pirate = movement->gameObject()->AddComponent<Pirate>();
    pirate->pirateMovement = Ref<GridMovement>(movement);
    pirate->maxHealthPoint = 3;
    pirate->decrementPercentSpeed = 0.2f;
    int dead = 0;
    pirate->onDead.AddListener([&] { ++dead; });
    movement->RunMove();
    Step();
    pirate->Hit();
    // Each hit takes 0.2 of the starting 3, that is 0.6: 3, 2.4, 1.8. A fifth of the current speed
    // would give 1.92 after the second hit.
    EXPECT_FLOAT_EQ(movement->speed, 2.4f);
    pirate->Hit();
    EXPECT_FLOAT_EQ(movement->speed, 1.8f);
    EXPECT_TRUE(movement->_move);
    pirate->Hit();
    // A hit on a dead pirate must neither take the points below zero nor raise onDead again.
    pirate->Hit();
    EXPECT_TRUE(pirate->IsDead());
    EXPECT_EQ(pirate->currentHealthPoint, 0);
    EXPECT_FALSE(movement->_move);
    EXPECT_EQ(dead, 1);
}

TEST_F(PirateTest, ACrateOnTheLineMakesThePirateStepDownBeforeTheEnd) {
    GridMovement* pirate = MakePirate(Ladder(), 0, true, 0.2f);
    Transform* hitBox = pirate->main->GetChild(0)->GetChild(0);
    // The contact component goes on the object that carries the collider, two levels below the
    // root, and is told which mover to send down.
    hitBox->gameObject()->AddComponent<GridObstacleContact>()->movement = Ref<GridMovement>(pirate);
    GameObject* crate = GameObject::Create("Crate");
    crate->SetLayer(Layers::Obstacle);
    crate->transform()->SetPosition({5.f, 0.f, 10.f});
    auto* box = crate->AddComponent<BoxCollider>();
    box->SetSize(Vector3(0.6f));
    box->SetTrigger(true);
    pirate->RunMove();
    // From x = 2 the crate's near face at 4.7 is 0.9 s away and the line's end 2.7 s. The limit of
    // 120 frames, 2 s, runs out before the end, so an ordinary step down cannot satisfy the check.
    for (int i = 0; i < 120 && pirate->_idLine == 0; ++i) Step();
    EXPECT_EQ(pirate->_idLine, 1);
    EXPECT_NEAR(X(pirate), 4.7f, 0.2f);  // turned down at the crate, not at the line's end
    RunFor(1.f);
    EXPECT_NEAR(pirate->main->localPosition().z, 8.f, 0.06f);
}

TEST_F(PirateTest, APirateWalksInItsFramesFacingItsWayFlashesWhenStruckAndLiesWhenFallen) {
    GridMovement* movement = MakePirate(Ladder(), 0, false, 0.f);
    auto* look = movement->gameObject()->AddComponent<PirateLook>();
    look->renderer = Ref<SpriteRenderer>(movement->gameObject()->AddComponent<SpriteRenderer>());
    look->movement = Ref<GridMovement>(movement);
    for (const char* p : {"Pictures/Targets/Pirate/walk_0", "Pictures/Targets/Pirate/walk_1"}) look->walk.push_back(Sprite::Load(p));
    look->hit = Sprite::Load("Pictures/Targets/Pirate/hit");
    look->fall = Sprite::Load("Pictures/Targets/Pirate/fall");
    // A picture that failed to load would be null, and the comparisons below could then match null
    // with null.
    ASSERT_TRUE(look->walk[0] && look->walk[1] && look->hit && look->fall);
    movement->RunMove();
    std::set<const Sprite*> shown;
    for (int i = 0; i < 30; ++i) {
        Step();
        shown.insert(look->renderer->sprite.get());
    }
    // Comparing the whole set shows that both walking frames appeared within 30 frames and that no
    // other sprite did.
    EXPECT_EQ(shown, (std::set<const Sprite*>{look->walk[0].get(), look->walk[1].get()}));
    EXPECT_TRUE(look->renderer->flipX);  // walking towards the line's start
    look->Hit();
    Step();
    EXPECT_EQ(look->renderer->sprite, look->hit);
    // The struck picture is brief and must be gone after 0.2 s, whereas the fallen one below still
    // shows after 0.5 s.
    RunFor(0.2f);
    EXPECT_NE(look->renderer->sprite, look->hit);
    look->Fall();
    RunFor(0.5f);
    EXPECT_EQ(look->renderer->sprite, look->fall);
}

TEST_F(PirateTest, ParallelLinesHaveNoIntersection) {
    // Parallel lines have no single crossing point, so the call must throw and not return one. The
    // diagonals of a 2 by 2 square then cross at (1, 1).
    EXPECT_THROW(GridMovement::Intersection({0, 0}, {1, 0}, {0, 1}, {1, 1}), std::runtime_error);
    const Vector2 p = GridMovement::Intersection({0, 0}, {2, 2}, {0, 2}, {2, 0});
    EXPECT_FLOAT_EQ(p.x, 1.f);
    EXPECT_FLOAT_EQ(p.y, 1.f);
}

/// The deck under a camera looking down at it, and a manager with the grids a test gives.
class PirateDeckTest : public PirateTest {
protected:
    // The camera hangs 10 units up and is pitched 90 degrees to look straight down. The deck is
    // 200 units wide so that points across the screen fall on it, and its layer marks it as the
    // surface to project onto.
    PirateDeckTest() {
        GameObject* camera = GameObject::Create("Camera");
        camera->transform()->SetPosition({0, 10, 0});
        camera->transform()->SetEulerAngles({90, 0, 0});
        camera->AddComponent<Camera>()->isMainCamera = true;
        GameObject* deck = GameObject::Create("Deck");
        deck->SetLayer(Layers::ProjectionPlane);
        deck->AddComponent<BoxCollider>()->SetSize({200, 0.1f, 200});
        parent = GameObject::Create("Grid")->transform();
    }
    PirateManager* MakeManager(std::vector<PirateManager::GridManager> grids) {
        manager = GameObject::Create("PirateManager")->AddComponent<PirateManager>();
        // The manager holds its own copy of the grids, so generated lines have to be read from
        // manager->grids and not from the grid a test passed in.
        manager->grids = std::move(grids);
        return manager;
    }
    PirateManager::GridManager Grid(size_t lines, GridMovement* pirate) {
        PirateManager::GridManager grid;
        grid.parent = Ref<Transform>(parent);
        grid.percentStartTop = 0.2f;
        grid.percentEndBot = 0.9f;
        grid.percentLastStep = 0.2f;
        grid.lines.resize(lines);
        if (pirate) grid.targets.push_back({0, Ref<GridMovement>(pirate), true, 0.25f});
        return grid;
    }
    Transform* parent = nullptr;
    PirateManager* manager = nullptr;
};

TEST_F(PirateDeckTest, TheLinesAreLaidFromTheScreenOntoTheDeckWithTheLastStepApart) {
    GridMovement* pirate = MakePirate({}, 0, true, 0.f);
    PirateManager::GridManager grid = Grid(4, pirate);
    GameObject* crate = GameObject::Create("Crate");
    grid.obstacles.push_back({1, Ref<Transform>(crate->transform()), 0.5f});
    MakeManager({grid})->GenerateGrid();
    const std::vector<GridLine>& lines = manager->grids[0].lines;
    const Camera* camera = Camera::main();
    auto screenY = [&](const Vector3& p) { return camera->WorldToScreenPoint(p).y; };
    const float h = float(Screen::height);
    EXPECT_NEAR(screenY(lines[0].start), 0.8f * h, 1.f);
    EXPECT_NEAR(screenY(lines[2].start), 0.3f * h, 1.f);  // 0.9 - 0.2 from the top
    EXPECT_NEAR(screenY(lines[1].end), 0.55f * h, 1.f);
    EXPECT_NEAR(screenY(lines[3].start), 0.1f * h, 1.f);
    EXPECT_NEAR(camera->WorldToScreenPoint(lines[0].end).x, float(Screen::width), 1.f);
    EXPECT_NEAR(glm::length(crate->transform()->position() - (lines[1].start + lines[1].end) * 0.5f), 0.f, 1e-3f);
    EXPECT_EQ(pirate->Grid().size(), 4u);
    EXPECT_NEAR(glm::length(pirate->main->localPosition() - (lines[0].start * 0.75f + lines[0].end * 0.25f)), 0.f, 1e-3f);
}

TEST_F(PirateDeckTest, NoGridNoLinesOrTooFewLinesStartNobody) {
    struct Case {
        const char* name;
        int grids;
        size_t lines;
        bool logged;
    };
    // A missing grid and an empty one are passed over silently, while a grid with some lines but
    // fewer than three is reported.
    for (const Case& c : {Case{"no grid", 0, 0, false}, Case{"no lines", 1, 0, false}, Case{"two lines", 1, 2, true}}) {
        SCOPED_TRACE(c.name);
        log->Clear();
        GridMovement* pirate = MakePirate({}, 0, true, 0.f);
        // The flag is cleared by hand so that a true value afterwards can come from nothing but
        // the manager's start.
        pirate->_move = false;
        std::vector<PirateManager::GridManager> grids;
        if (c.grids) grids.push_back(Grid(c.lines, pirate));
        MakeManager(grids);
        Step();
        manager->PlayGame();
        Step();
        EXPECT_FALSE(pirate->_move);
        EXPECT_EQ(log->Contains("at least 3"), c.logged);
        Destroy(manager->gameObject());
        Destroy(pirate->gameObject());
        Step();
    }
}

TEST_F(PirateDeckTest, StoppingEveryPirateWinsAndOneReachingTheEndLoses) {
    for (bool reach : {false, true}) {
        SCOPED_TRACE(reach);
        GridMovement* first = MakePirate({}, 0, true, 0.f);
        GridMovement* second = MakePirate({}, 0, true, 0.f);
        PirateManager::GridManager grid = Grid(3, first);
        grid.targets.push_back({0, Ref<GridMovement>(second), false, 0.25f});
        MakeManager({grid});
        Step();
        manager->PlayGame();
        EXPECT_TRUE(first->_move && second->_move);
        manager->UnavailableTarget();
        // One pirate is already stopped here, yet a single arrival still loses the game. Without
        // it, the second stop completes the count and wins.
        if (reach) manager->PirateReachedEnd();
        else manager->UnavailableTarget();
        ASSERT_TRUE(manager->endingType().has_value());
        EXPECT_EQ(*manager->endingType(), reach ? EndingType::LOSE : EndingType::WIN);
        Destroy(manager->gameObject());
        Destroy(first->gameObject());
        Destroy(second->gameObject());
        Step();
    }
}

TEST_F(PirateDeckTest, WiredAsTheSceneWiresThemPiratesLeftAloneBoardTheShipAndStruckOnesAreStopped) {
    for (bool strike : {false, true}) {
        SCOPED_TRACE(strike);
        std::vector<GridMovement*> movers;
        PirateManager::GridManager grid = Grid(3, nullptr);
        for (int i = 0; i < 3; ++i) {
            GridMovement* m = MakePirate({}, 0, true, 0.f, 8.f);
            m->acceleration = 40.f;
            auto* pirate = m->gameObject()->AddComponent<Pirate>();
            pirate->pirateMovement = Ref<GridMovement>(m);
            pirate->maxHealthPoint = 2;
            grid.targets.push_back({i % 2, Ref<GridMovement>(m), i % 2 == 0, 0.3f * float(i)});
            movers.push_back(m);
        }
        MakeManager({grid});
        for (GridMovement* m : movers) {
            m->onEndGrid.AddListener([this] { manager->PirateReachedEnd(); });
            // The lambdas read `manager` through the fixture when they run, so they reach the
            // manager of the current round.
            m->GetComponent<Pirate>()->onDead.AddListener([this] { manager->UnavailableTarget(); });
        }
        Step();
        manager->PlayGame();
        for (int i = 0; i < 60 * 40 && !manager->endingType(); ++i) {
            Step();
            // Blows land on frames 0, 20 and so on. With two points a pirate falls at the second
            // blow, about a third of a second in.
            if (strike && i % 20 == 0)
                for (GridMovement* m : movers) m->GetComponent<Pirate>()->Hit();
        }
        ASSERT_TRUE(manager->endingType().has_value());
        EXPECT_EQ(*manager->endingType(), strike ? EndingType::WIN : EndingType::LOSE);
        EXPECT_EQ(manager->PirateHit(), strike ? 3 : 0);
        Destroy(manager->gameObject());
        for (GridMovement* m : movers) Destroy(m->gameObject());
        Step();
    }
}

TEST_F(PirateDeckTest, ABarrelTakesOutThePiratesNearItAndTheDifficultySetsTheRealMovers) {
    GridMovement* near = MakePirate({}, 0, true, 0.f);
    GridMovement* far = MakePirate({}, 0, true, 0.f);
    for (GridMovement* m : {near, far}) {
        auto* pirate = m->gameObject()->AddComponent<Pirate>();
        pirate->pirateMovement = Ref<GridMovement>(m);
    }
    PirateManager::GridManager grid = Grid(3, near);
    grid.targets.push_back({0, Ref<GridMovement>(far), true, 0.9f});
    MakeManager({grid});
    auto* difficulty = GameObject::Create("Difficulty")->AddComponent<PirateDifficulty>();
    // The difficulty holds the movers through their base type, and the checks read the speed from
    // GridMovement. This shows that Init changes the value the pirates walk with; NINJA takes the
    // second entry, 2.
    difficulty->_pirates = {Ref<Mover>(near), Ref<Mover>(far)};
    difficulty->_speed = {1.f, 2.f, 4.f};
    difficulty->Init(DifficultyMode::NINJA);
    EXPECT_FLOAT_EQ(near->speed, 2.f);
    EXPECT_FLOAT_EQ(far->speed, 2.f);
    // The frame lets the manager place both pirates on the line. The barrel's position is taken
    // from the near one, so it has to be set after this.
    Step();
    auto* barrel = GameObject::Create("Barrel")->AddComponent<PowderBarrel>();
    barrel->transform()->SetPosition(near->main->position() + Vector3(1.f, 0, 0));
    // The near pirate is 1 unit from the barrel and inside the radius of 2. The far one stands at
    // 90 percent of the line against 25 percent, out of reach.
    barrel->radius = 2.f;
    barrel->Hit();
    EXPECT_TRUE(near->GetComponent<Pirate>()->IsDead());
    EXPECT_FALSE(far->GetComponent<Pirate>()->IsDead());
    EXPECT_EQ(manager->PirateHit(), 0);  // the scene wires each pirate's onDead to the count
    EXPECT_FALSE(barrel->gameObject()->activeSelf());
}

}  // namespace
}  // namespace veka::test
