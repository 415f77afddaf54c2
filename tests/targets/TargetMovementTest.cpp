#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "support/AllocationCounter.h"
#include "support/HeadlessFixture.h"
#include "targets/TargetMovement.h"

namespace veka::test {
namespace {

/// A 20 × 20 courtyard with a crate in its middle.
class TargetMovementTest : public HeadlessFixture {
protected:
    void SetUp() override {
        NavMeshGeometry ground;
        ground.AddFloor({-10, -10}, {10, 10}, 0.f);
        ground.AddBlock({0, 0.75f, 0}, {3, 1.5f, 3});
        surface = GameObject::Create("Ground")->AddComponent<NavMeshSurface>();
        ASSERT_TRUE(surface->Build(ground));
    }
    Transform* Waypoint(const Vector3& at) {
        Transform* t = GameObject::Create("Waypoint")->transform();
        t->SetPosition(at);
        return t;
    }
    TargetMovement* Walker(const Vector3& from, const std::vector<Vector3>& waypoints, float speed = 4.f) {
        GameObject* go = GameObject::Create("Patrol");
        go->transform()->SetPosition(from);
        auto* walk = go->AddComponent<TargetMovement>();
        walk->agent = go->AddComponent<NavMeshAgent>();
        walk->speed = speed;
        for (const Vector3& w : waypoints) walk->targets.emplace_back(Waypoint(w));
        return walk;
    }
    /// Runs until the walker's waypoint index changes or `seconds` pass; whether it stayed off the crate.
    bool RunWatching(TargetMovement* walk, float seconds) {
        bool clear = true;
        const int start = walk->_currentIdTarget;
        for (float t = 0.f; t < seconds && walk->_currentIdTarget == start; t += 1.f / 60.f) {
            Step();
            const Vector3 p = walk->transform()->position();
            if (std::abs(p.x) < 1.5f && std::abs(p.z) < 1.5f) clear = false;
        }
        return clear;
    }
    NavMeshSurface* surface = nullptr;
};

TEST_F(TargetMovementTest, APatrolWalksRoundTheCrateToEachWaypointThenStopsForGood) {
    TargetMovement* walk = Walker({-6, 0, 0}, {{6, 0, 0}, {6, 0, 6}, {-6, 0, 6}});
    int stops = 0;
    walk->onStopMove.AddListener([&] { ++stops; });
    Step();
    EXPECT_TRUE(RunWatching(walk, 10.f));
    EXPECT_EQ(walk->_currentIdTarget, 1);
    EXPECT_NEAR(walk->transform()->position().x, 6.f, 0.1f);
    RunWatching(walk, 10.f);
    RunWatching(walk, 10.f);
    EXPECT_EQ(walk->_currentIdTarget, 3);
    EXPECT_FALSE(walk->move);
    EXPECT_FALSE(walk->agent->enabled());
    const Vector3 end = walk->transform()->position();
    EXPECT_NEAR(end.x, -6.f, 0.1f);
    EXPECT_NEAR(end.z, 6.f, 0.1f);
    RunFor(1.f);
    EXPECT_EQ(walk->transform()->position(), end);
    EXPECT_EQ(stops, 0);  // finishing the route is not a stop order
}

TEST_F(TargetMovementTest, AOneWaypointWalkStopsForGoodOnReachingIt) {
    TargetMovement* walk = Walker({-6, 0, -6}, {{-2, 0, -6}});
    RunFor(3.f);
    EXPECT_EQ(walk->_currentIdTarget, 1);
    EXPECT_FALSE(walk->move);
    EXPECT_FALSE(walk->agent->enabled());
    const Vector3 end = walk->transform()->position();
    EXPECT_NEAR(end.x, -2.f, 0.1f);
    // Neither a start order nor a new speed sets a finished walk going again.
    walk->StartMove();
    walk->speed = 8.f;
    RunFor(1.f);
    EXPECT_EQ(walk->_currentIdTarget, 1);
    EXPECT_FALSE(walk->agent->enabled());
    EXPECT_EQ(walk->transform()->position(), end);
}

// The difficulty sets `speed`, as on every mover (at once, or written into the field for the next step);
// the agent follows it, 0 included.
TEST_F(TargetMovementTest, TheWalkGoesAtItsSpeedAndFollowsEveryChangeOfIt) {
    TargetMovement* slow = Walker({-9, 0, -8}, {{9, 0, -8}}, 2.f);
    TargetMovement* fast = Walker({-9, 0, -5}, {{9, 0, -5}}, 4.f);
    RunFor(1.f);  // past the start's acceleration
    auto stride = [&](TargetMovement* w, float seconds) {
        const float from = w->transform()->position().x;
        RunFor(seconds);
        return w->transform()->position().x - from;
    };
    const float slowFrom = slow->transform()->position().x;
    EXPECT_NEAR(stride(fast, 1.f), 4.f, 0.1f);
    EXPECT_NEAR(slow->transform()->position().x - slowFrom, 2.f, 0.1f);
    fast->SetSpeed(1.f);
    slow->speed = 0.f;
    RunFor(0.5f);  // slowing down
    EXPECT_NEAR(stride(fast, 1.f), 1.f, 0.05f);
    EXPECT_NEAR(stride(slow, 1.f), 0.f, 0.01f);
    slow->speed = 3.f;
    RunFor(0.5f);
    EXPECT_NEAR(stride(slow, 1.f), 3.f, 0.1f);
    EXPECT_EQ(slow->_currentIdTarget, 0);
}

TEST_F(TargetMovementTest, StoppedTheWalkReachesItsWaypointAndResumesFromTheSameIndex) {
    TargetMovement* walk = Walker({-6, 0, -6}, {{-3, 0, -6}, {-3, 0, -2}});
    Step();
    walk->StopMove();
    RunFor(3.f);
    EXPECT_EQ(walk->_currentIdTarget, 0);
    EXPECT_NEAR(walk->transform()->position().x, -3.f, 0.1f);
    EXPECT_EQ(walk->agent->remainingDistance(), 0.f);
    walk->StartMove();
    RunFor(0.1f);
    EXPECT_EQ(walk->_currentIdTarget, 1);
    RunFor(3.f);
    EXPECT_NEAR(walk->transform()->position().z, -2.f, 0.1f);
    EXPECT_FALSE(walk->move);
}

TEST_F(TargetMovementTest, TheGroundAnswersPathsRoundBlocksAndRefusesBadGeometry) {
    float length = 0.f;
    ASSERT_TRUE(surface->PathLength({-6, 0, 0}, {6, 0, 0}, length));
    EXPECT_GT(length, 12.5f);  // round the crate, not through it
    EXPECT_LT(length, 16.f);
    Vector3 hit;
    EXPECT_FALSE(surface->SamplePosition({0, 0, 40}, hit, 2.f));
    EXPECT_FALSE(surface->PathLength({-6, 0, 0}, {40, 0, 0}, length));

    // An agent asked to walk off the ground gets no path.
    TargetMovement* walk = Walker({-6, 0, 0}, {{40, 0, 0}});
    RunFor(0.5f);
    EXPECT_EQ(walk->agent->pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(std::isinf(walk->agent->remainingDistance()));
    EXPECT_EQ(walk->_currentIdTarget, 0);

    NavMeshGeometry broken;
    broken.vertices = {{0, 0, 0}, {1, 0, 0}};
    broken.triangles = {0, 1, 7};
    broken.walkable = {1};
    EXPECT_FALSE(surface->Build(broken));
    EXPECT_FALSE(surface->isBuilt());
    EXPECT_TRUE(log->Contains("The walking ground cannot be built"));
    RunFor(0.2f);  // agents of the lost mesh wait without harm
}

// A burst of new destinations reaches the crowd a few a frame (eight), every agent in its turn.
TEST_F(TargetMovementTest, TheNearestGroundIsFoundUnderOnOrBesideAPoint) {
    struct Case {
        Vector3 point;
        float range;
        bool found;
        Vector3 expected;
        float tolerance;
    };
    const Case cases[] = {
        {{5, 0, 5}, 2.f, true, {5, 0, 5}, 0.01f},          // on the floor
        {{5, 0.2f, 5}, 2.f, true, {5, 0, 5}, 0.01f},       // within a climb above it
        {{5, 1.2f, 5}, 2.f, true, {5, 0, 5}, 0.01f},       // higher, still in range
        {{5, 0, 5}, 0.01f, true, {5, 0, 5}, 0.01f},        // a range smaller than the first look
        {{1.f, 0, 0}, 2.f, true, {1.9f, 0, 0}, 0.25f},     // inside the crate: its nearest side, off it
        {{9.9f, 0, 12.5f}, 2.f, false, {}, 0.f},           // beyond the floor's edge and the range
    };
    for (const Case& c : cases) {
        Vector3 hit;
        ASSERT_EQ(surface->SamplePosition(c.point, hit, c.range), c.found) << c.point.x << " " << c.point.z;
        if (!c.found) continue;
        EXPECT_NEAR(hit.x, c.expected.x, c.tolerance) << c.point.x << " " << c.point.y << " " << c.point.z;
        EXPECT_NEAR(hit.y, c.expected.y, 0.15f);
        EXPECT_NEAR(hit.z, c.expected.z, c.tolerance);
    }
}

TEST_F(TargetMovementTest, ABurstOfNewDestinationsIsSpreadOverFrames) {
    // Far enough apart that none steers round another.
    std::vector<NavMeshAgent*> agents;
    for (const float z : {-9.f, -4.5f, 4.f})
        for (const float x : {-8.f, -4.f, 4.f, 8.f}) {
            GameObject* go = GameObject::Create("Walker");
            go->transform()->SetPosition({x, 0, z});
            agents.push_back(go->AddComponent<NavMeshAgent>());
        }
    Step();
    for (NavMeshAgent* a : agents) {
        ASSERT_TRUE(a->SetDestination(a->transform()->position() + Vector3(0, 0, 3)));
        EXPECT_TRUE(a->pathPending());
        EXPECT_TRUE(std::isinf(a->remainingDistance()));
    }
    Step();
    int waiting = 0;
    for (NavMeshAgent* a : agents) waiting += a->pathPending() ? 1 : 0;
    EXPECT_EQ(waiting, 4);
    Step();
    for (NavMeshAgent* a : agents) EXPECT_FALSE(a->pathPending());
    RunFor(2.f);
    for (NavMeshAgent* a : agents) EXPECT_EQ(a->remainingDistance(), 0.f);
}

TEST_F(TargetMovementTest, WalkingAndTakingTheNextWaypointAllocateNothing) {
    std::vector<TargetMovement*> walks;
    for (int i = 0; i < 4; ++i) {
        const float z = -8.f + 4.f * float(i);
        walks.push_back(Walker({-8, 0, z}, {{-4, 0, z}, {-6, 0, z}, {-4, 0, z}, {-7, 0, z}, {-5, 0, z}, {-8, 0, z}}));
    }
    RunFor(0.5f);
    int before = 0;
    for (TargetMovement* w : walks) before += w->_currentIdTarget;
    AllocationCounter counter;
    RunFor(3.f);
    EXPECT_EQ(counter.allocations(), 0);
    int after = 0;
    for (TargetMovement* w : walks) after += w->_currentIdTarget;
    EXPECT_GT(after, before);
}

}  // namespace
}  // namespace veka::test
