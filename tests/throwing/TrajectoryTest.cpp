/*
 * Tests the flight simulations on their own, without pool or collisions: homing, straight,
 * parabolic and bouncing. Some tests let the engine run the frames; others call Simulate with a
 * chosen step, so that the exact step of arrival can be counted. The recorded events give the
 * order a flight must keep: throw, then stop, then target if it arrived, and no target if it was
 * stopped from outside.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "throwing/BouncySimulation.h"
#include "throwing/HomingSimulation.h"
#include "throwing/LinearSimulation.h"
#include "throwing/ParabolaSimulation.h"
#include "ThrowingFixture.h"

namespace veka {
namespace {

class TrajectoryTest : public test::ThrowingFixture {
protected:
    template <class S>
    S* Flyer(const std::string& name = "flyer") {
        // Each flyer gets an object of its own, but all flyers of a test write to the same event
        // list.
        auto* s = GameObject::Create(name)->AddComponent<S>();
        s->onThrow.AddListener([this](Vector3) { events.push_back("throw"); });
        s->onStop.AddListener([this](Vector3) { events.push_back("stop"); });
        s->onTarget.AddListener([this](Vector3) { events.push_back("target"); });
        return s;
    }
    std::vector<std::string> events;
};

TEST_F(TrajectoryTest, AThrowAtAnAbsentOrDestroyedTransformDoesNothing) {
    auto* s = Flyer<HomingSimulation>();
    s->Throw(Vector3(0), static_cast<Transform*>(nullptr), Vector3(0));
    GameObject* gone = GameObject::Create("gone");
    Transform* t = gone->transform();
    Destroy(gone);
    // No step runs between Destroy and this throw, so the flight must refuse a destroyed target
    // within the same frame.
    s->Throw(Vector3(0), t, Vector3(0));
    EXPECT_FALSE(s->isThrowing());
    EXPECT_TRUE(events.empty());
}

TEST_F(TrajectoryTest, AHomingFlightAtABarePointNeverMovesNorArrives) {
    auto* s = Flyer<HomingSimulation>();
    s->speed = 10.f;
    // The throw counts as begun, so isThrowing is true and the throw event fires. With no object
    // to follow, the flight then neither moves nor ends by itself.
    s->Throw({1, 2, 3}, {1, 2, 3.1f});  // within the arrival radius, yet no object to home on
    RunFor(1.f);
    EXPECT_TRUE(s->isThrowing());
    EXPECT_EQ(s->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(events, (std::vector<std::string>{"throw"}));
}

TEST_F(TrajectoryTest, AHomingFlightFollowsItsMovingObjectAndArrivesOnce) {
    auto* s = Flyer<HomingSimulation>();
    s->speed = 8.f;
    s->damping = 20.f;
    GameObject* aim = GameObject::Create("aim");
    aim->transform()->SetPosition({0, 0, 10});
    s->Throw(Vector3(0), aim->transform(), Vector3(0, 1, 0));
    Step();
    aim->transform()->SetPosition({3, 0, 10});  // it moves: the flight turns after it
    RunFor(3.f);
    EXPECT_FALSE(s->isThrowing());
    EXPECT_EQ(events, (std::vector<std::string>{"throw", "stop", "target"}));
    // The offset (0, 1, 0) travels with the object, which makes the final aim (3, 1, 10).
    // closestDistance is compared with a squared distance, hence the root.
    EXPECT_LE(glm::distance(s->transform()->position(), Vector3(3, 1, 10)), std::sqrt(s->closestDistance) + 1e-4f);
}

TEST_F(TrajectoryTest, AHomingFlightLeavesFacingItsAimWhateverTheLastFlightLeftItFacing) {
    // As a pooled weapon comes back: untouched, or turned by the flight before.
    for (const Quaternion before : {Quaternion(1, 0, 0, 0), math::AngleAxis(180.f, {0, 1, 0}),
                                    math::AngleAxis(90.f, {1, 0, 0}), math::AngleAxis(-120.f, {0, 1, 0})}) {
        auto* s = Flyer<HomingSimulation>();
        s->speed = 10.f;
        s->damping = 4.f;
        GameObject* look = GameObject::Create("look", s->transform());
        // The look-at child gets the same leftover rotation as the weapon, so the launch has to
        // put both right.
        s->Projectile_lookAt = Ref<Transform>(look->transform());
        s->transform()->SetRotation(before);
        look->transform()->SetRotation(before);
        GameObject* aim = GameObject::Create("aim");
        aim->transform()->SetPosition({4, 1, 12});
        const Vector3 start(1, 0, 2), heading = glm::normalize(Vector3(4, 1, 12) - start);
        s->Throw(start, aim->transform(), Vector3(0));
        // A dot product of 0.9999 allows less than one degree between the two directions.
        EXPECT_GT(glm::dot(s->transform()->forward(), heading), 0.9999f);
        EXPECT_LT(math::Angle(look->transform()->rotation(), Quaternion(1, 0, 0, 0)), 0.01f);  // fixed from launch
        // No turn on the way: every step goes straight on along the first heading.
        Vector3 at = start;
        for (int frame = 0; frame < 5; ++frame) {
            Step();
            const Vector3 now = s->transform()->position();
            // Measured from the last position instead of the start, so a bend in any single step
            // shows up and is not averaged out.
            EXPECT_GT(glm::dot(glm::normalize(now - at), heading), 0.9999f) << frame;
            EXPECT_GT(glm::dot(s->transform()->forward(), heading), 0.9999f) << frame;
            at = now;
        }
        Destroy(s->gameObject());
        Destroy(aim);
        Step();
    }
}

TEST_F(TrajectoryTest, TheParabolaMovesInTheStepWhereItsTimeIsUpAndArrivesInTheNext) {
    auto* s = Flyer<ParabolaSimulation>();
    s->firingAngle = 30.f;
    s->Throw({0, 0, 0}, {0, 0, 10});
    const float half = s->flightDuration() / 2.f;
    ASSERT_GT(half, 0.f);
    // Dividing by two is exact in floating point, so two halves add up to exactly the flight time.
    // The third step starts at that time, which is not yet past it, and still moves; the fourth
    // starts at one and a half times the flight time and arrives.
    s->Simulate(half);
    s->Simulate(half);
    ASSERT_EQ(s->elapseTime(), s->flightDuration());
    const Vector3 before = s->transform()->position();
    s->Simulate(half);  // elapsed time equals the flight time: not yet past it
    EXPECT_TRUE(s->isThrowing());
    EXPECT_NE(s->transform()->position(), before);
    const Vector3 moved = s->transform()->position();
    s->Simulate(half);
    EXPECT_FALSE(s->isThrowing());
    EXPECT_EQ(s->transform()->position(), moved);  // arrival does not move
    EXPECT_EQ(events, (std::vector<std::string>{"throw", "stop", "target"}));
    EXPECT_EQ(log->Count("ONTARGET"), 1u);
}

TEST_F(TrajectoryTest, TheParabolaLandsOnItsAimPoint) {
    auto* s = Flyer<ParabolaSimulation>();
    s->firingAngle = 20.f;
    s->Throw({1, 1, 0}, {-2, 0, 12});
    const float dt = s->flightDuration() / 64.f;
    while (s->isThrowing()) s->Simulate(dt);
    // Across, exactly; in height, within the step's own error (the step uses the speed at its start).
    const Vector3 miss = s->transform()->position() - Vector3(-2, 0, 12);
    const Vector3 across = glm::normalize(Vector3(-3, -1, 12));
    // Takes the part of the miss along the line of flight away and leaves the part across it,
    // which is mostly height.
    EXPECT_NEAR(glm::length(miss - across * glm::dot(miss, across)), 0.f, s->gravity * s->flightDuration() * dt);
    // Along the line the flight may be off by one step: the distance is about 12.41, and a 64th of
    // it is 0.19.
    EXPECT_NEAR(glm::dot(miss, across), 0.f, glm::length(Vector3(-3, -1, 12)) / 64.f + 1e-3f);
    // Velocity keeps its launch value, with x along the throw and y upwards, so its slope is still
    // the tangent of the firing angle after landing.
    EXPECT_NEAR(s->velocity().y / s->velocity().x, std::tan(20.f * math::kDeg2Rad), 1e-5f);
}

TEST_F(TrajectoryTest, AStopFromOutsideFiresOnlyOnStop) {
    auto* s = Flyer<LinearSimulation>();
    s->speed = 5.f;
    s->Throw({0, 0, 1}, {0, 0, 50});
    Step();
    s->StopThrow();
    // Running on shows that a stopped flight does not arrive later.
    RunFor(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"throw", "stop"}));
}

TEST_F(TrajectoryTest, UnscaledFlightsKeepTheirSpeedWhenTheGameStopsAndNormalOnesFreeze) {
    auto* normal = Flyer<LinearSimulation>("normal");
    auto* unscaled = Flyer<LinearSimulation>("unscaled");
    unscaled->updateMode = UpdateMode::UNSCALETIME;
    for (LinearSimulation* s : {normal, unscaled}) {
        s->speed = 6.f;
        s->useDistanceMax = true;
        s->Throw({0, 0, 0}, {0, 0, 100});
    }
    Time::timeScale = 0.f;
    RunFor(0.5f);
    EXPECT_EQ(normal->transform()->position(), Vector3(0, 0, 0));
    // Half a second at 6 units a second is 3 units. The tolerance of 0.11 is a little more than
    // the 0.1 flown in one frame.
    EXPECT_NEAR(unscaled->transform()->position().z, 3.f, 0.11f);
    Time::timeScale = 0.25f;
    RunFor(1.f);
    // One second at a quarter speed gives 0.25 x 6 = 1.5 units, while the unscaled flight adds a
    // full 6 to its 3 and reaches 9.
    EXPECT_NEAR(normal->transform()->position().z, 1.5f, 0.11f);
    EXPECT_NEAR(unscaled->transform()->position().z, 9.f, 0.11f);
}

TEST_F(TrajectoryTest, AFlightWithAMaximumDistanceEndsOnTheFirstStepThatStartsThatFar) {
    auto* s = Flyer<LinearSimulation>();
    s->speed = 1.f;
    s->useDistanceMax = true;
    s->distanceMax = 1.f;
    // The aim is at half the maximum distance. With useDistanceMax set, reaching it does not end
    // the flight; only the distance covered does.
    s->Throw({0, 0, 0}, {0, 0, 0.5f});  // passes through its aim point
    int steps = 0;
    while (s->isThrowing() && steps < 20) {
        s->Simulate(0.25f);
        ++steps;
    }
    EXPECT_EQ(steps, 5);  // starts at 0, 0.25, 0.5 and 0.75 move; the one at 1 arrives
    EXPECT_FLOAT_EQ(s->transform()->position().z, 1.f);
    EXPECT_EQ(log->Count("On TARGET"), 1u);
}

TEST_F(TrajectoryTest, AStraightFlightEndsAtTheDepthOfItsAimEvenOffToOneSide) {
    auto* s = Flyer<LinearSimulation>();
    s->speed = 1.f;
    s->Throw({0, 0, 0}, {0, 0, 5.2f});
    s->transform()->SetRotation(math::LookRotation({1, 0, 1}));  // knocked aside
    int steps = 0;
    while (s->isThrowing() && steps < 100) {
        s->Simulate(0.5f);
        ++steps;
    }
    // What counts is the straight distance, not z. After 11 moves of 0.5 the weapon is 5.5 units
    // out, with x and z both about 3.89, and the twelfth step arrives without moving it.
    EXPECT_EQ(steps, 12);  // the first step starting 5.2 units or more from the camera arrives
    EXPECT_NEAR(glm::length(s->transform()->position()), 5.5f, 1e-4f);
    EXPECT_GT(glm::distance(s->transform()->position(), Vector3(0, 0, 5.2f)), 3.f);
}

TEST_F(TrajectoryTest, TheFiringAngleIsTheSameAfterABounce) {
    auto* parabola = Flyer<ParabolaSimulation>();
    parabola->firingAngle = 12.f;
    auto* bouncy = parabola->gameObject()->AddComponent<BouncySimulation>();
    bouncy->simulation = Ref<ParabolaSimulation>(parabola);
    bouncy->bouncyAngle = 50.f;
    bouncy->bouncyRange = 2.f;
    GameObject* wall = GameObject::Create("wall");
    wall->transform()->SetPosition({0, 1, 8});
    bouncy->Bounce(wall->transform());
    // The bounce leaves at 50 degrees without storing that angle. If it stayed in firingAngle, the
    // weapon's next ordinary throw would start with it.
    EXPECT_EQ(parabola->firingAngle, 12.f);
    EXPECT_NEAR(parabola->velocity().y / parabola->velocity().x, std::tan(50.f * math::kDeg2Rad), 1e-4f);
    const Vector3 landing = parabola->endPoint() - Vector3(0, 1, 8);
    // The landing point is checked by its distance, side and height, not as a fixed point: 2 units
    // from the wall's position, towards the thrower and level with it.
    EXPECT_NEAR(glm::length(landing), 2.f, 1e-4f);
    EXPECT_LE(landing.z, 1e-5f);  // the half circle towards −Z
    EXPECT_NEAR(landing.y, 0.f, 1e-5f);
}

}  // namespace
}  // namespace veka
