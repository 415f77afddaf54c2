/*
 * Checks scene movement that depends on time: turns about an axis, rotation locks under a turning
 * parent, and a chain of waves started one after another. The tests build small object trees, set
 * the components' fields directly, and advance the engine with Step and RunFor. Results are read
 * from transforms, component state, or the list of wave starts that listeners fill in. Tolerances
 * allow for the clock moving in steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/Basic3DRotate.h"
#include "effects/KeepStartRotate.h"
#include "effects/SpriteAnimation.h"
#include "effects/WavesAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "effects/EffectsFixture.h"

namespace veka::test {
namespace {

class SceneMotionTest : public EffectsFixture {};

// At speed 2 a turn lasts 1/2 s, so after 0.25 s a 90 degree turn stands near 45. The 2 degree
// tolerance equals about 0.011 s of turning, and the second wait brings the total to 0.51 s, just
// past the end.
TEST_F(SceneMotionTest, ATurnAtSpeedTwoTakesHalfASecondAboutItsAxis) {
    GameObject* mill = GameObject::Create("Windmill");
    auto* rotate = mill->AddComponent<Basic3DRotate>();
    rotate->_axis = Math::Axis::Z;
    rotate->_speed = 2.f;
    Step();
    rotate->Turn(90.f);
    RunFor(0.25f);
    EXPECT_TRUE(rotate->_isMoving);
    EXPECT_NEAR(mill->transform()->eulerAngles().z, 45.f, 2.f);
    RunFor(0.26f);
    EXPECT_FALSE(rotate->_isMoving);
    EXPECT_NEAR(mill->transform()->eulerAngles().z, 90.f, 1e-3f);
    EXPECT_EQ(rotate->_vector_axis, Vector3(0, 0, 1));
    // Already there: nothing to do.
    rotate->Turn(90.f);
    Step();
    EXPECT_FALSE(rotate->_isMoving);
    // Stopped half-way, it stays where it was.
    rotate->_axis = Math::Axis::Y;
    rotate->Turn(60.f);
    // Well short of the half second a turn takes at this speed, so Stop interrupts a turn still
    // under way.
    RunFor(0.1f);
    rotate->Stop();
    const Vector3 held = mill->transform()->eulerAngles();
    RunFor(0.5f);
    EXPECT_EQ(mill->transform()->eulerAngles(), held);
}

TEST_F(SceneMotionTest, ARotationLockHoldsTheStartRotationOrTheIdentityUnderATurningParent) {
    GameObject* wheel = GameObject::Create("Wheel");
    GameObject* seat = GameObject::Create("Seat", wheel->transform());
    // Set before the component is added and while the wheel is still unturned, so 20 degrees is
    // the start rotation to be held.
    seat->transform()->SetRotation(math::Euler(0, 0, 20));
    auto* keep = seat->AddComponent<KeepStartRotate>();
    GameObject* flag = GameObject::Create("Flag", wheel->transform());
    flag->transform()->SetRotation(math::Euler(0, 0, 35));
    flag->AddComponent<KeepStartRotate>()->fixOnIdentity = true;
    // Without the locks the children would follow the wheel, the seat to 20 + 70 = 90 degrees and
    // the flag to 35 + 70 = 105.
    wheel->transform()->SetRotation(math::Euler(0, 0, 70));
    Step();
    EXPECT_NEAR(seat->transform()->eulerAngles().z, 20.f, 1e-3f);
    // GLM's quaternion constructor takes w first, so this is the identity, and a dot product of 1
    // means the same rotation.
    EXPECT_NEAR(glm::dot(flag->transform()->rotation(), Quaternion(1, 0, 0, 0)), 1.f, 1e-5f);
    EXPECT_EQ(keep->startRotate, math::Euler(0, 0, 20));
}

// Adds a pool of four waves to the scene fixture and logs their starts, so tests can check order
// and timing.
class WavesTest : public SceneMotionTest {
protected:
    /// Four looping waves, each noting when it starts.
    WavesAnimation* MakeWaves() {
        GameObject* area = GameObject::Create("Pool");
        auto* w = area->AddComponent<WavesAnimation>();
        w->_areaTransform = area->transform();
        w->minSpeedRate = 0.3f;
        w->maxSpeedRate = 0.9f;
        frames = Frames(3);
        for (int i = 0; i < 4; ++i) {
            GameObject* go = GameObject::Create("Wave" + std::to_string(i), area->transform());
            go->transform()->SetLocalPosition({float(i), 0, 0});
            auto* anim = go->AddComponent<SpriteAnimation>();
            anim->spriteRenderer = go->AddComponent<SpriteRenderer>();
            anim->sprites = frames;
            // The animations do not loop by themselves; later rounds come from WavesAnimation
            // starting them again.
            anim->Loop = false;
            // The index is captured by value because the loop variable is gone by the time the
            // listener runs.
            anim->OnStart.AddListener([this, i] { started.push_back(i); });
            w->waves.emplace_back(anim);
        }
        return w;
    }
    std::vector<std::shared_ptr<Sprite>> frames;
    // Wave indices in the order they started, with repeats from later rounds.
    std::vector<int> started;
};

TEST_F(WavesTest, TheCycleIsDrawnOnceAndEachLinkKeepsItsOwnDelay) {
    WavesAnimation* w = MakeWaves();
    Step();
    w->Init(Vector3(0, -3, 0));
    // Wave 2 sits at x = 2 inside the pool, so moving the pool to y = -3 puts it at (2, -3, 0).
    EXPECT_EQ(w->waves[2]->transform()->position(), Vector3(2, -3, 0));
    ASSERT_EQ(started, std::vector<int>{0});
    const std::vector<int> order = w->order();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], 0);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
    for (float d : w->delays()) EXPECT_TRUE(d >= 0.3f && d <= 0.9f) << d;

    // Three rounds follow the same order; each link waits its own delay.
    std::vector<float> at;
    // Twelve links are three rounds of four. Init has already started one wave, so the loop waits
    // for 13 entries. At most 12 * 0.9 = 10.8 s are needed, and the 20 s limit only stops a broken
    // chain.
    const size_t links = 12;
    float clock = 0.f;
    size_t seen = started.size();
    while (started.size() < links + 1 && clock < 20.f) {
        Step(0.01f);
        clock += 0.01f;
        if (started.size() != seen) {
            at.push_back(clock);
            seen = started.size();
        }
    }
    ASSERT_EQ(started.size(), links + 1);
    for (size_t i = 0; i < started.size(); ++i) EXPECT_EQ(started[i], order[i % 4]) << i;
    float previous = 0.f;
    for (size_t i = 0; i < at.size(); ++i) {
        // The clock starts at the first wave, so at[0] is the delay of link 0 and at[4] - at[3] is
        // that of link 0 again. The tolerance is two steps of 0.01 s plus rounding.
        EXPECT_NEAR(at[i] - previous, w->delays()[i % 4], 0.021f) << i;
        previous = at[i];
    }
}

TEST_F(WavesTest, AStoppedClockHoldsTheNextWaveAndStopEndsTheCycle) {
    WavesAnimation* w = MakeWaves();
    Step();
    w->Init();
    Time::timeScale = 0.f;
    // Only the wave started by Init may be on the list after these steps, however many are taken.
    for (int i = 0; i < 200; ++i) Step();
    EXPECT_EQ(started.size(), 1u);
    Time::timeScale = 1.f;
    // One second is longer than the largest delay of 0.9 s, so the held wave must have come by
    // now.
    RunFor(1.f);
    EXPECT_GE(started.size(), 2u);
    w->Stop();
    RunFor(1.f);  // a wave already due may still come
    const size_t after = started.size();
    // Three seconds would hold at least three more links at the longest delay, so an unchanged
    // count means the chain has ended.
    RunFor(3.f);
    EXPECT_EQ(started.size(), after);
    EXPECT_FALSE(w->_isPlaying);
    w->PlayWave(7);  // out of range: nothing
    EXPECT_EQ(started.size(), after);
}

}  // namespace
}  // namespace veka::test
