/*
 * Covers how targets move and how a reported hit ends them. The first half runs rails, grid walks
 * and scripted paths for a set time and compares positions and end events with values worked out
 * from speed and distance. The second half reports hits to a GameplayManager, which passes them to
 * the target's behaviours during a frame, so a Step must follow a report before its effect can be
 * seen. Components are created by hand and get a frame to start up before a target appears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/GameplayManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/HeadlessFixture.h"
#include "platform/services/ContentFile.h"
#include "targets/CutOnHit.h"
#include "targets/DieOnHit.h"
#include "targets/HitBehaviours.h"
#include "targets/GridWalk.h"
#include "targets/RailMover.h"
#include "targets/ScriptedPath.h"
#include "targets/TargetLife.h"

namespace veka::test {
namespace {

using MoverTest = HeadlessFixture;

TEST_F(MoverTest, ARailRunsAtItsSpeedAndTurnsAtItsEnds) {
    struct Case {
        bool loop, pingPong;
        float seconds;
        Vector3 expected;
        bool ended;
    };
    // Rail (0,0,0) → (4,0,0) → (4,2,0): six units; at 2 units a second.
    const Case cases[] = {
        {false, false, 1.f, {2, 0, 0}, false},  // half way along the first leg
        {false, false, 2.5f, {4, 1, 0}, false},  // past the corner
        {false, false, 4.f, {4, 2, 0}, true},   // stopped at the end
        {false, true, 4.f, {4, 0, 0}, false},   // back past the corner
        {true, false, 3.5f, {3.106f, 1.553f, 0}, false},  // round again: from the end straight to the first point
    };
    // The distance is 2 × seconds. 2.5 s is 5 units: 4 along the first leg and 1 up, so (4,1,0).
    // Ping-pong for 4 s is 8 units: 6 to the end and 2 back down to the corner. Looping for 3.5 s
    // is 7 units: 6 to the end and 1 along the straight return of length √20 ≈ 4.472, so x = 4 −
    // 4/4.472 ≈ 3.106 and y = 2 − 2/4.472 ≈ 1.553.
    for (const Case& c : cases) {
        auto* rail = GameObject::Create("Rail")->AddComponent<RailMover>();
        rail->points = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}};
        rail->speed = 2.f;
        rail->loop = c.loop;
        rail->pingPong = c.pingPong;
        int ends = 0;
        rail->onEnd.AddListener([&ends] { ++ends; });
        rail->Restart();
        RunFor(c.seconds, 1.f / 50.f);
        const Vector3 at = rail->transform()->position();
        // One frame of 0.02 s covers 0.04 units, so the tolerance allows for being a frame off.
        EXPECT_NEAR(at.x, c.expected.x, 0.05f) << c.seconds << (c.loop ? " loop" : "") << (c.pingPong ? " ping-pong" : "");
        EXPECT_NEAR(at.y, c.expected.y, 0.05f) << c.seconds;
        // Only the rail that stops reports an end; turning round or starting over does not.
        EXPECT_EQ(ends, c.ended ? 1 : 0) << c.seconds;
        Destroy(rail->gameObject());
        Step();
    }
}

TEST_F(MoverTest, TheDifficultyScalesEveryMoverThroughItsSpeed) {
    auto* slow = GameObject::Create("Slow")->AddComponent<RailMover>();
    auto* fast = GameObject::Create("Fast")->AddComponent<RailMover>();
    for (RailMover* rail : {slow, fast}) {
        rail->points = {{0, 0, 0}, {100, 0, 0}};
        rail->Restart();
    }
    // Speeds are set after Restart on purpose: a mover must read its speed as it goes and not keep
    // the value it started with.
    slow->speed = 1.f;
    fast->speed = 3.f;
    auto* held = GameObject::Create("Held")->AddComponent<GridWalk>();
    held->steps = {{1, 0}};
    // Zero speed is a valid setting that holds the walker in its first cell.
    held->speed = 0.f;
    held->Restart({0, 0});
    RunFor(1.f);
    EXPECT_NEAR(fast->transform()->position().x, 3.f * slow->transform()->position().x, 0.05f);
    EXPECT_EQ(held->transform()->position(), Vector3(0, 0, 0));

    GameObject* walker = GameObject::Create("Walker");
    auto* animator = walker->AddComponent<Animator>();
    auto* path = walker->AddComponent<ScriptedPath>();
    path->speed = 1.5f;
    Step();
    EXPECT_EQ(animator->speed, 1.5f);

    // A level tunes its paths while their walkers still wait out of play: their animators take it at once.
    GameObject* waiting = GameObject::Create("Waiting");
    auto* waitingAnimator = waiting->AddComponent<Animator>();
    auto* waitingPath = waiting->AddComponent<ScriptedPath>();
    waiting->SetActive(false);
    waitingPath->SetSpeed(0.5f);
    EXPECT_EQ(waitingAnimator->speed, 0.5f);
}

TEST_F(MoverTest, AGridWalkStepsCellByCellAndEnds) {
    auto* walk = GameObject::Create("Pirate")->AddComponent<GridWalk>();
    walk->origin = {10, 0, 0};
    // One grid step right is 2 units in x, and one step down the grid is −1 in y. Cell (0,2)
    // therefore lies at (10 + 0 × 2, 0 − 2 × 1) = (10, −2).
    walk->cell = {2, -1};
    // A zig-zag down the grid: right, down, left, down.
    walk->steps = {{1, 0}, {0, 1}, {-1, 0}, {0, 1}};
    walk->speed = 4.f;
    int cells = 0, ends = 0;
    walk->onCell.AddListener([&cells] { ++cells; });
    walk->onEnd.AddListener([&ends] { ++ends; });
    walk->Restart({0, 0});
    // At 4 units a second the first cell takes 0.5 s. The whole path is 2 + 1 + 2 + 1 = 6 units,
    // or 1.5 s, so the runs below end well after it.
    RunFor(0.55f);  // two units to the first cell
    EXPECT_EQ(walk->Cell(), Vector2(1, 0));
    RunFor(0.3f);
    RunFor(2.f);
    // The starting cell is not reported, only the four that are stepped into.
    EXPECT_EQ(cells, 4);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(walk->Cell(), Vector2(0, 2));
    EXPECT_EQ(walk->transform()->position(), Vector3(10, -2, 0));
}

// A hit reported to the mission reaches the struck target's behaviours once, at the frame's dispatch, before
// the mission counts it.
TEST_F(MoverTest, AReportedHitReachesTheTargetsBehavioursAtTheFramesDispatch) {
    auto* mission = GameObject::Create("Mission")->AddComponent<GameplayManager>();
    GameObject* go = GameObject::Create("Target");
    auto* target = go->AddComponent<TargetLife>();
    // More health than one might expect a single hit to take: DieOnHit ends the target whatever is
    // left.
    target->maxHealth = 3.f;
    go->AddComponent<DieOnHit>();
    Step();
    target->Appear();
    std::vector<std::string> order;
    target->OnDead.AddListener([&order] { order.push_back("dead"); });
    mission->onHitCounted.AddListener([&order](HitClass) { order.push_back("counted"); });
    mission->ReportHit(HitReport{Ref<Component>(target), HitClass::MAJOR, Vector3(0)});
    EXPECT_FALSE(target->IsDead());  // not before the dispatch
    Step();
    EXPECT_TRUE(target->IsDead());
    EXPECT_EQ(order, (std::vector<std::string>{"dead", "counted"}));
    Step();
    EXPECT_EQ(order.size(), 2u);  // dispatched once
}

TEST_F(MoverTest, ACutTargetIsDeadAtOnceAndDisappearsOnceItsHalvesHaveFallen) {
    auto* mission = GameObject::Create("Mission")->AddComponent<GameplayManager>();
    GameObject* go = GameObject::Create("Melon");
    auto* target = go->AddComponent<Target>();
    HitBehaviours::Attach(*go, ContentFile::Parse(R"([{"cut": 0.5}])", "test").root());
    auto* cut = go->GetComponent<CutOnHit>();
    ASSERT_NE(cut, nullptr);
    EXPECT_FLOAT_EQ(cut->seconds, 0.5f);
    int survived = 0;
    target->OnSurvive.AddListener([&survived] { ++survived; });
    Step();
    // The first pass lets the halves fall for their full half second; the second interrupts the
    // wait. Appear must also revive the target that died in the first pass.
    for (const bool takenOut : {false, true}) {
        target->Appear();
        mission->ReportHit(HitReport{Ref<Component>(target), HitClass::MAJOR, Vector3(0)});
        Step();
        EXPECT_TRUE(target->IsDead());
        EXPECT_FALSE(target->IsDisappear()) << "its halves are still in view";
        if (takenOut) {
            // Taken out of play meanwhile (a pool handing it out again): the pending disappearance goes too.
            go->SetActive(false);
            go->SetActive(true);
            target->Disappear();
            target->Appear();
            // Longer than the 0.5 s wait, so a disappearance left over from the earlier cut would
            // have struck this new appearance by now.
            RunFor(0.6f);
            EXPECT_TRUE(target->IsAppear());
            continue;
        }
        // Together with the 0.2 s below this brackets the half second: still there after 0.4 s,
        // gone after 0.6 s.
        RunFor(0.4f);
        EXPECT_FALSE(target->IsDisappear());
        RunFor(0.2f);
        EXPECT_TRUE(target->IsDisappear());
    }
    // A target that disappears after being cut has not survived, so the survival event stays
    // silent in both passes.
    EXPECT_EQ(survived, 0);
    EXPECT_THROW(HitBehaviours::Check(ContentFile::Parse(R"([{"cut": -1}])", "test").root()), ContentError);
}

}  // namespace
}  // namespace veka::test
