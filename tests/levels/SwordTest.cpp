/*
 * Plays scripted finger and mouse strokes through a simulated input device and checks what the
 * blades cut, count and report. Each test stores a scene-building lambda in build, calls Load to
 * create that scene, queues input on sim, then advances frames with RunFor, Step or StepFrames
 * before checking results. Results come back through strokes, where each reported stroke adds its
 * cut count, through the state of the blades and targets, or through the relay messages that
 * RayMessages records. Tests that load several scenes in a loop clear those records between
 * rounds, because they belong to the fixture and outlive a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SwordFixture.h"
#include "common/AccessibilitySettings.h"
#include "gestures/BlowgunSwipeGesture.h"
#include "mission/Chronometer.h"
#include "mission/JaugeManager.h"
#include "mission/Ryoko3DWeakness.h"
#include "mission/RyokoWeakness.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "powers/DoubleSword.h"
#include "powers/InfiniteBlow.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "targets/TargetCutting.h"
#include "targets/RaycastDetection.h"

namespace veka::test {
namespace {

class SwordTest : public SwordFixture {
protected:
    /// Five 2D targets in a row across the middle of the screen, and the clock that takes bonus time.
    void Row(int count) {
        // build must be set before Load, which runs it. count is captured by value because the
        // lambda runs after this statement has finished. With count 5 the items stand at x = -4,
        // -2, 0, 2 and 4.
        build = [this, count] {
            for (int i = 0; i < count; ++i) Box2D("Item" + std::to_string(i), -4.f + 2.f * float(i), 0.f);
            chrono = GameObject::Create("Clock")->AddComponent<Chronometer>();
            chrono->decremental = true;
            mission->chronometer = chrono;
        };
        Load();
        chrono->SetEnabled(false);  // only bonus time moves it
    }
    // Filled in by the lambda that Row stores, so it is null until Row has loaded a scene, and
    // each further Row points it at the new scene's clock.
    Chronometer* chrono = nullptr;
};

// Both presses land in the same frame, so the choice between them cannot rest on one arriving a
// frame earlier. The blade's position near (-3, 2) shows that touch 1 won, and the second blade's
// object stays inactive.
TEST_F(SwordTest, TwoTouchesWithOneStrokeDriveOneBladeFromTheFirstTouch) {
    Load();
    sim->Press(1, Screen(-3.f, 2.f));
    sim->SameFrame();
    sim->Press(2, Screen(3.f, -2.f));
    sim->WaitFrames(2);
    StepFrames(3);
    EXPECT_TRUE(blades[0]->IsCutting());
    EXPECT_FALSE(blades[1]->gameObject()->activeSelf());
    EXPECT_NEAR(blades[0]->previousPosition.x, -3.f, 0.01f);
    EXPECT_NEAR(blades[0]->previousPosition.y, 2.f, 0.01f);
}

TEST_F(SwordTest, AStrokeCuttingFiveTargetsEarnsThreeCombosAndReportsFive) {
    Row(5);
    // Read after loading, so the later difference holds only what the stroke added. The clock is
    // disabled, so the 9 cannot include elapsed time.
    const float before = chrono->CurrentTime();
    sim->Swipe(Screen(-6.f, 0.f), Screen(6.f, 0.f), 0.4f);
    // Stops halfway through the 0.4 s swipe, because the trail has to be checked while the finger
    // is still moving. The following 0.5 s lets the stroke finish and report its count.
    RunFor(0.2f);
    EXPECT_GT(blades[0]->tr->positionCount(), 3);  // the trail follows the finger
    EXPECT_TRUE(blades[0]->currentBladeTrail->activeSelf());
    RunFor(0.5f);
    ASSERT_EQ(strokes[0], std::vector<int>{5});
    EXPECT_FLOAT_EQ(chrono->CurrentTime() - before, 9.f);
}

TEST_F(SwordTest, AStrokeCutsAlikeAtAnyFrameRate) {
    // 6 units/s: above the threshold's 3.6 units/s whatever the display's refresh rate.
    for (const float dt : {1.f / 60.f, 1.f / 144.f}) {
        strokes[0].clear();
        Row(5);
        // The simulated input and the RunFor below must use the same frame length. At 6 units/s
        // the finger covers 0.1 units per frame at 60 Hz but only about 0.042 at 144 Hz, so a
        // threshold measured per frame instead of per second would give different counts.
        sim->frameDelta = dt;
        sim->Swipe(Screen(-6.f, 0.f), Screen(6.f, 0.f), 2.f);
        RunFor(2.3f, dt);
        EXPECT_EQ(strokes[0], std::vector<int>{5}) << dt;
    }
}

// The first twelve moves run from x = -5.5 to 0 and cut the items at -4, -2 and 0. The pause
// closes that count at 3 without lifting the finger. The next moves run from 0.5 to 6 and cut the
// items at 2 and 4, giving a separate count of 2.
TEST_F(SwordTest, AFingerHeldStillEndsTheStrokesCountAndMovingAgainStartsANewOne) {
    Row(5);
    sim->Press(0, Screen(-6.f, 0.f));
    for (int i = 1; i <= 12; ++i) sim->Move(0, Screen(-6.f + 0.5f * float(i), 0.f));  // across the first three
    sim->Wait(0.3f);                                                                  // held still
    for (int i = 1; i <= 12; ++i) sim->Move(0, Screen(0.5f * float(i), 0.f));        // across the last two
    sim->Release(0, Screen(6.f, 0.f));
    RunFor(1.2f);
    EXPECT_EQ(strokes[0], (std::vector<int>{3, 2}));
}

TEST_F(SwordTest, TheMaximumCutClosesTheStrokeAtOnce) {
    // The hundredth cut of the default closes a stroke as the third does under a cap of 3.
    for (const int cap : {100, 3}) {
        strokes[0].clear();
        build = [this, cap] {
            for (int i = 0; i < 5; ++i) Box2D("Item" + std::to_string(i), -4.f + 2.f * float(i), 0.f);
            blades[0]->maxTargetCutBySlash = cap;
            // Many cuts in one stroke: a column of thin targets along the path.
            if (cap == 100)
                for (int i = 0; i < 100; ++i) Box2D("Thin" + std::to_string(i), -5.f + 0.1f * float(i), 3.f, 0.02f);
        };
        Load();
        const float y = cap == 100 ? 3.f : 0.f;
        sim->Press(0, Screen(-6.f, y));
        for (int i = 1; i <= 120; ++i) sim->Move(0, Screen(-6.f + 0.1f * float(i), y));
        sim->Release(0, Screen(6.f, y));
        RunFor(2.5f);
        ASSERT_FALSE(strokes[0].empty()) << cap;
        // Only the first report is compared, since with a cap of 3 the finger still has two items
        // ahead of it after the stroke closes. The assertion above keeps front() from being called
        // on an empty vector.
        EXPECT_EQ(strokes[0].front(), cap);
    }
}

TEST_F(SwordTest, AStrokeCrossingACutTargetBetweenTwoFramesCutsItFromWhereTheEdgeEnteredToWhereItLeft) {
    // One straight finger path and the cut expected from it. enter and exit are where the path
    // meets the target's sides at -1 and 1: going from (-3, 0.6) to (3, 0.6), it enters at (-1,
    // 0.6) and leaves at (1, 0.6). Opposite horizontal paths share a direction but swap the entry
    // and exit sides.
    struct Case {
        Vector2 from, to;
        Direction direction;
        Vector2 enter, exit;
        int index;
    };
    // A 2 × 2 target at the origin; the edge's centre crosses its sides.
    const Case cases[] = {
        {{-3.f, 0.6f}, {3.f, 0.6f}, Direction::HORIZONTAL, {-1.f, 0.6f}, {1.f, 0.6f}, 3},
        {{3.f, -0.6f}, {-3.f, -0.6f}, Direction::HORIZONTAL, {1.f, -0.6f}, {-1.f, -0.6f}, 1},
        {{-3.f, -3.f}, {3.f, 3.f}, Direction::RIGHTDIAGONAL, {-1.f, -1.f}, {1.f, 1.f}, 2},
        {{-3.f, 3.f}, {3.f, -3.f}, Direction::LEFTDIAGONAL, {-1.f, 1.f}, {1.f, -1.f}, 2},
        {{0.2f, 3.f}, {0.2f, -3.f}, Direction::VERTICAL, {0.2f, 1.f}, {0.2f, -1.f}, 0},
    };
    for (const Case& c : cases) {
        TargetCutting* cut = nullptr;
        // cut is captured by reference so the lambda can hand the new component back to the test.
        // It is local to this round, so the lambda may run only while the round lasts; the next
        // round stores a new one before loading.
        build = [&cut, c] {
            GameObject* go = GameObject::Create("Melon");
            go->transform()->SetPosition({0.f, 0.f, 10.f});
            auto* shape = go->AddComponent<BoxCollider2D>();
            shape->SetSize({2.f, 2.f});
            shape->SetTrigger(true);
            cut = go->AddComponent<TargetCutting>();
            cut->_collider2D = shape;
            cut->mainSprite = go->AddComponent<SpriteRenderer>();
            const auto picture = Sprite::Create(std::make_shared<Texture>(2, 2));
            // The same picture serves as both halves, since only the list lengths matter here. A
            // vertical cut has one entry to choose from, so its expected index is 0, while the
            // other directions choose among four.
            for (auto* list : {&cut->_horizontalSpritesCutting, &cut->_leftDiagonalSpritesCutting,
                               &cut->_rightDiagonalSpritesCutting, &cut->_verticalSpritesCutting})
                list->assign(c.direction == Direction::VERTICAL ? 1 : 4, SpriteCutting{picture, picture});
        };
        Load();
        cut->Appear();
        int cuts = 0;
        cut->onHit.AddListener([&cuts] { ++cuts; });
        // One frame at the start, the next past the far side.
        sim->Press(0, Screen(c.from.x, c.from.y));
        sim->WaitFrames(1);
        // A single move jumps over the whole target, so no frame has the finger inside it. The
        // entry and exit points must therefore come from the path between two frames, not from a
        // sampled touch position.
        sim->Move(0, Screen(c.to.x, c.to.y));
        sim->WaitFrames(1);
        sim->Release(0, Screen(c.to.x, c.to.y));
        StepFrames(6);
        EXPECT_EQ(cuts, 1);
        EXPECT_EQ(cut->lastDirection(), c.direction);
        EXPECT_EQ(cut->lastIndex(), c.index);
        EXPECT_NEAR(cut->_enterPoint.x, c.enter.x, 0.01f);
        EXPECT_NEAR(cut->_enterPoint.y, c.enter.y, 0.01f);
        EXPECT_NEAR(cut->_exitPoint.x, c.exit.x, 0.01f);
        EXPECT_NEAR(cut->_exitPoint.y, c.exit.y, 0.01f);
        EXPECT_FALSE(cut->_collider2D->enabled());
        // The edge is back at the finger.
        EXPECT_NEAR(blades[0]->transform()->position().x, c.to.x, 0.01f);
        ASSERT_EQ(strokes[0], std::vector<int>{1});
        strokes[0].clear();
    }
}

// Adds 3D box targets whose relays write down each message they receive, so a test can compare the
// full sequence across objects, including its order and any extra messages.
class RayMessages : public SwordTest {
protected:
    struct Seen {
        std::string object, message;
    };
    // Creates one 2-unit cube per x value, named by its position in the list, plus a box without a
    // relay centred at y = 3.5. That box spans y = 3 to 4 and the cubes y = -1 to 1, so a stroke
    // along y = 0 never meets it. The record is not cleared here; a caller that loads repeatedly
    // does that itself.
    void Blocks(std::vector<float> xs) {
        build = [this, xs] {
            for (size_t i = 0; i < xs.size(); ++i) {
                GameObject* go = GameObject::Create("Block" + std::to_string(i));
                go->transform()->SetPosition({xs[i], 0.f, 10.f});
                auto* box = go->AddComponent<BoxCollider>();
                box->SetSize({2.f, 2.f, 2.f});
                auto* relay = go->AddComponent<RaycastDetection>();
                relay->_collider = box;
                // Copied into each listener, because the listeners fire long after this loop's
                // variables are gone.
                const std::string name = go->name();
                relay->OnEnter.AddListener([this, name](Vector3) { seen.push_back({name, "Enter"}); });
                relay->OnExit.AddListener([this, name](Vector3) { seen.push_back({name, "Exit"}); });
                relay->OnAnother.AddListener([this, name](Collider*) { seen.push_back({name, "Another"}); });
            }
            GameObject* bare = GameObject::Create("NoRelay");
            bare->transform()->SetPosition({0.f, 3.5f, 10.f});
            bare->AddComponent<BoxCollider>()->SetSize({2.f, 1.f, 2.f});
        };
        Load();
    }
    std::vector<std::string> Trace() const {
        std::vector<std::string> out;
        for (const Seen& s : seen) out.push_back(s.object + ":" + s.message);
        return out;
    }
    std::vector<Seen> seen;
};

TEST_F(RayMessages, StraightFromOneObjectOntoTheNextSendsAnotherThenEnterAndNoExit) {
    Blocks({-1.f, 1.f});
    sim->Press(0, Screen(-1.5f, 0.f));
    for (int i = 1; i <= 10; ++i) sim->Move(0, Screen(-1.5f + 0.3f * float(i), 0.f));
    sim->Release(0, Screen(1.5f, 0.f));
    RunFor(0.4f);
    // The last exit is the stroke ending inside the second block.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Block0:Enter", "Block0:Another", "Block1:Enter", "Block1:Exit"}));
}

// The cube spans x = -1 to 1 and the finger stops at 0.4, so it never crosses the far side. The
// exit has to come from the stroke ending, once by holding still and once by lifting.
TEST_F(RayMessages, ASlowingOrEndingStrokeInsideAnObjectSendsItExit) {
    for (const bool lift : {false, true}) {
        seen.clear();
        Blocks({0.f});
        sim->Press(0, Screen(-2.f, 0.f));
        for (int i = 1; i <= 6; ++i) sim->Move(0, Screen(-2.f + 0.4f * float(i), 0.f));
        if (lift) sim->Release(0, Screen(0.4f, 0.f));
        else sim->Wait(0.2f);
        RunFor(0.6f);
        EXPECT_EQ(Trace(), (std::vector<std::string>{"Block0:Enter", "Block0:Exit"})) << (lift ? "lifted" : "slowed");
        EXPECT_TRUE(log->Contains("EXIT POINT"));
        if (!lift) {
            // Lifted only after the checks, so the exit seen above is due to the pause alone. The
            // extra time lets the release play out before the next round presses again.
            sim->Release(0, Screen(0.4f, 0.f));
            RunFor(0.1f);
        }
    }
}

// With no cubes, only the box without a relay is in the scene. The log entry shows that the stroke
// did enter it, so the empty record is not simply a missed stroke.
TEST_F(RayMessages, AnObjectWithoutARelayIgnoresThem) {
    Blocks({});
    sim->Swipe(Screen(-4.f, 3.5f), Screen(4.f, 3.5f), 0.3f);
    RunFor(0.6f);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(log->Contains("ENTER POINT"));
}

TEST_F(SwordTest, DoubleSwordWakesTheSecondBladeWhileItPlaysAndAMouseAloneMirrorsIt) {
    DoubleSword* power = nullptr;
    build = [this, &power] {
        power = GameObject::Create("DoubleSword")->AddComponent<DoubleSword>();
        power->_slideSwipeGesture = slide;
        power->reloadTime = 0.1f;
        power->playingTime = 5.f;
    };
    Load();
    power->Reload();
    // The power reloads in 0.1 s, so 0.3 s leaves it ready to play. Its 5 s playing time outlasts
    // the test, which means the second blade goes away because of the Reload call and not because
    // time ran out.
    RunFor(0.3f);
    power->Play();
    Step();
    ASSERT_TRUE(blades[1]->gameObject()->activeSelf());
    sim->Press(0, Screen(-3.f, 1.f));
    sim->WaitFrames(2);
    StepFrames(3);
    EXPECT_TRUE(blades[1]->IsCutting());
    // The mirror flips x and keeps y: a pointer at (-3, 1) puts the second blade at (3, 1).
    EXPECT_NEAR(blades[1]->previousPosition.x, 3.f, 0.02f);
    EXPECT_NEAR(blades[1]->previousPosition.y, 1.f, 0.02f);
    power->Reload();
    EXPECT_FALSE(blades[1]->gameObject()->activeSelf());
    EXPECT_FALSE(blades[1]->IsCutting());
}

// Both components are initialised after Load, when the fixture's blades and slide gesture already
// exist for them to change.
TEST_F(SwordTest, WeakCharactersCutFewerTargetsAndReachFurther) {
    Load();
    GameObject* go = GameObject::Create("Handicaps");
    auto* slash = go->AddComponent<RyokoWeakness>();
    auto* reach = go->AddComponent<Ryoko3DWeakness>();
    slash->Init();
    reach->Init();
    for (Blade* blade : blades) EXPECT_EQ(blade->maxTargetCutBySlash, 2);  // the resting second blade too
    EXPECT_FLOAT_EQ(slide->distanceToHit, 150.f);
}

TEST_F(SwordTest, InfiniteBlowChargesNoBreathShortensNoThrowAndShowsTheShield) {
    JaugeManager* jauge = nullptr;
    InfiniteBlow* power = nullptr;
    BlowgunSwipeGesture* blowgun = nullptr;
    build = [&] {
        GameObject* gauge = GameObject::Create("Breath");
        jauge = gauge->AddComponent<JaugeManager>();
        auto* shield = GameObject::Create("Shield", gauge->transform())->AddComponent<Image>();
        shield->SetEnabled(false);
        jauge->shieldImage = shield;
        power = GameObject::Create("InfiniteBlow")->AddComponent<InfiniteBlow>();
        power->jauge = jauge;
        power->reloadTime = 0.1f;
        power->playingTime = 5.f;
        blowgun = GameObject::Create("Blowgun")->AddComponent<BlowgunSwipeGesture>();
        blowgun->jauge = jauge;
        blowgun->infiniteBlowgun = InterfaceRef<IPowerState>(power);
    };
    Load();
    // Set low on purpose: with so little breath, a cost or a shortened throw would show in the
    // checks below.
    jauge->SetValue(0.05f);  // short of breath
    power->Reload();
    RunFor(0.3f);
    power->Play();
    Step();
    EXPECT_TRUE(jauge->shieldImage->enabled());
    sim->Swipe({900.f, 200.f}, {900.f, 900.f}, 0.15f);
    RunFor(0.4f);
    EXPECT_FLOAT_EQ(jauge->GetValue(), 0.05f);
    // Compares the height of the throw used with the height between the raw touch points. They are
    // equal only if the throw was not scaled down for lack of breath.
    EXPECT_FLOAT_EQ(blowgun->_end2D.y - blowgun->_start2D.y, blowgun->GetEndTouchWorld().y - blowgun->GetStartTouchWorld().y);
    power->Reload();
    EXPECT_FALSE(jauge->shieldImage->enabled());
}

TEST_F(SwordTest, EasierStrokesCutWithAWiderEdge) {
    for (const bool easy : {false, true}) {
        SCOPED_TRACE(easy);
        // Set before Row, so the scene is loaded with the setting already in place. The same
        // stroke then runs in both rounds, leaving the setting as the only difference between no
        // report and a count of 5.
        AccessibilitySettings::SetEasySlash(easy);
        strokes[0].clear();
        Row(5);
        // Along the row, just above the items' tops: missed by the usual edge, caught by the wider one.
        sim->Swipe(Screen(-6.f, 0.5f), Screen(6.f, 0.5f), 0.4f);
        RunFor(0.7f);
        EXPECT_EQ(strokes[0], easy ? std::vector<int>{5} : std::vector<int>{});
    }
}

}  // namespace
}  // namespace veka::test
