/*
 * Checks how a path of knots judges a stroke. The tests stand in for the ray caster: they call the
 * enter, another and exit handlers of the knots and the area with hand-written hit points. The
 * path answers through its resolve and failed events, which the fixture records in order in
 * `trace`. MakePath has to come first, since it creates the knots and the area and runs the frame
 * after wiring them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "levels/shared/PathCollider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "support/HeadlessFixture.h"
#include "targets/RaycastDetection.h"

namespace veka::test {
namespace {

class PathColliderTest : public HeadlessFixture {
protected:
    RaycastDetection* Zone(const std::string& name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* zone = go->AddComponent<RaycastDetection>();
        zone->_collider = go->AddComponent<BoxCollider>();
        return zone;
    }
    /// A row of `count` knots one unit apart along x, inside an area.
    PathCollider* MakePath(int count) {
        auto* path = GameObject::Create("Rope")->AddComponent<PathCollider>();
        // `knots` is not cleared here, so a second call hands the new path the earlier knots as
        // well, ahead of its own. Tests that need an exact length clear it first.
        for (int i = 0; i < count; ++i) knots.push_back(Zone("Knot" + std::to_string(i), {float(i), 0, 0}));
        for (RaycastDetection* k : knots) path->_raycastDetectionElement.emplace_back(k);
        area = Zone("Area", {1, 0, 0});
        path->_pathArea = area;
        path->_onResolve.AddListener([this] { trace.push_back("resolve"); });
        path->_onFailed.AddListener([this] { trace.push_back("failed"); });
        Step();
        return path;
    }
    std::vector<RaycastDetection*> knots;
    RaycastDetection* area = nullptr;
    std::vector<std::string> trace;
};

TEST_F(PathColliderTest, ThreeKnotsCutInEitherOrderResolveAndASkippedKnotFails) {
    PathCollider* path = MakePath(3);
    area->OnRaycastEnter({3, 0, 0});
    knots[2]->OnRaycastEnter({2, 0, 0});
    knots[2]->OnRaycastAnother(knots[1]->GetCollider());  // moving along the rope is no failure
    // Going from knot 2 to knot 1 settles the direction, so isReverse is already true before the
    // last knot.
    knots[1]->OnRaycastEnter({1, 0, 0});
    EXPECT_TRUE(path->isReverse);
    knots[0]->OnRaycastEnter({0, 0, 0});
    EXPECT_EQ(trace, std::vector<std::string>{"resolve"});
    EXPECT_TRUE(path->isResolved);
    area->OnRaycastExit({-2, 5, 0});  // later failures are ignored
    EXPECT_EQ(trace, std::vector<std::string>{"resolve"});

    PathCollider* other = MakePath(3);
    // Index 3 is the first knot of the second row, and jumping to 5 skips 4.
    knots[3]->OnRaycastEnter({0, 0, 0});
    knots[5]->OnRaycastEnter({2, 0, 0});
    EXPECT_EQ(trace.back(), "failed");
    EXPECT_FALSE(other->isResolved);
    EXPECT_EQ(other->_nbElementHit, 0);
}

TEST_F(PathColliderTest, AfterTwoKnotsTheStrokeMustKeepItsWayAndForeignCollidersFailIt) {
    PathCollider* path = MakePath(4);
    knots[1]->OnRaycastEnter({1, 0, 0});
    knots[2]->OnRaycastEnter({2, 0, 0});
    knots[1]->OnRaycastEnter({1, 0, 0});  // turning back
    EXPECT_EQ(trace, std::vector<std::string>{"failed"});
    // The failure has reset the stroke, so the same path accepts a new one from its first knot.
    knots[0]->OnRaycastEnter({0, 0, 0});
    knots[1]->OnRaycastEnter({1, 0, 0});
    knots[2]->OnRaycastEnter({2, 0, 0});
    // The rock is built like a knot but never added to the path, which makes its collider foreign.
    RaycastDetection* rock = Zone("Rock", {9, 9, 0});
    knots[2]->OnRaycastAnother(rock->GetCollider());
    EXPECT_EQ(trace, (std::vector<std::string>{"failed", "failed"}));
    EXPECT_EQ(path->_nbElementHit, 0);
}

TEST_F(PathColliderTest, ATwoKnotStrokeWithinThirtyDegreesOfThePathResolvesWithoutTheSecondKnot) {
    struct Case { float degrees; const char* expected; };
    for (const Case& c : {Case{20.f, "resolve"}, Case{-20.f, "resolve"}, Case{40.f, "failed"}, Case{180.f, "failed"}}) {
        trace.clear();
        knots.clear();
        PathCollider* path = MakePath(2);
        knots[0]->OnRaycastEnter({0, 0, 0});
        const float r = c.degrees * math::kDeg2Rad;
        // The exit point lies 3 units from the first knot at the given angle: 20 degrees gives
        // about (2.82, 1.03), 40 gives (2.30, 1.93). The path runs along x, so the angle is also
        // the deviation from it.
        area->OnRaycastExit({std::cos(r) * 3.f, std::sin(r) * 3.f, 0});
        ASSERT_EQ(trace.size(), 1u) << c.degrees;
        EXPECT_EQ(trace[0], c.expected) << c.degrees;
        // Start and end coincide, so the stroke has no direction and must not match.
        EXPECT_FALSE(path->inSameDirectionPath({1, 1, 1}, {1, 1, 1}));
    }
    // A three-knot path has no direction rule.
    trace.clear();
    knots.clear();
    PathCollider* three = MakePath(3);
    EXPECT_FALSE(three->inSameDirectionPath({0, 0, 0}, {5, 0, 0}));
}

TEST_F(PathColliderTest, EachStrokeMeasuresItsDirectionFromItsOwnStart) {
    PathCollider* path = MakePath(2);
    area->OnRaycastEnter({0, 5, 0});
    area->OnRaycastExit({0, 9, 0});  // an upward stroke: failed
    EXPECT_EQ(trace, std::vector<std::string>{"failed"});
    area->OnRaycastEnter({-1, 0, 0});
    knots[0]->OnRaycastEnter({0, 0, 0});
    // Measured from (-1, 0) this stroke rises 0.2 over 4 units, about 3 degrees. Measured from the
    // first stroke's start at (0, 5) it would point some 58 degrees downwards and fail.
    area->OnRaycastExit({3, 0.2f, 0});
    EXPECT_EQ(trace, (std::vector<std::string>{"failed", "resolve"}));
    EXPECT_TRUE(path->isResolved);
}

}  // namespace
}  // namespace veka::test
