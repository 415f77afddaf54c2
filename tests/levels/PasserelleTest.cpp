/*
 * Plays two archery levels in small headless scenes and checks which targets count towards the
 * end, which ring targets get moved and what the difficulty mode changes. Scene tests go through
 * Load, which builds the objects, runs two frames and leaves raw pointers for the test to use. A
 * death then travels from Dead() through the OnDead listener, wired by the test itself, to the
 * manager's UnavailableTarget, and the test reads isEnding or the counter. The two difficulty
 * tests skip Load and call Init on objects they make directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ButtonState.h"
#include "levels/cascade/CascadeDifficulty.h"
#include "levels/cascade/CascadeManager.h"
#include "levels/passerelle/PasserelleManager.h"
#include "levels/shared/BowScene.h"
#include "mission/CounterInterface.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/HeadlessFixture.h"
#include "targets/ScriptedPath.h"
#include "targets/TargetLife.h"

namespace veka::test {
namespace {

/// Bow mission rules on small scenes: archery targets without an interface.
class BowRulesTest : public HeadlessFixture {
protected:
    BowRulesTest() { AnimationSystem::Install(*engine); }

    // The builder is copied into the scene's callback. Tests read gameStarted() and the pool
    // straight after Load, so the two frames must be enough for the scene to be built and for play
    // to start.
    void Load(const std::function<void(Transform*)>& build) {
        engine->scenes().Register(0, "rules", [build](Scene& scene) {
            Scene::BuildScope scope;
            build(scene.CreateGameObject("World")->transform());
        });
        engine->scenes().LoadScene(0);
        Step();
        Step();
    }
    static TargetLife* Archery(Transform* world, const std::string& name, Vector3 at = {0, 0, 15}) {
        return BuildArcheryTarget(world, name, at, 1.5f, "Pictures/Targets/archery_target");
    }
};

class PasserelleTest : public BowRulesTest {
protected:
    /// A manager with a ring of `ring` targets (crossing fast) and `fixed` standing ones.
    void Build(int ring, int fixed, int amount = 10) {
        // The numbers are captured by value because this closure is stored with the scene. The
        // manager is created first, since Wire reads the `manager` member.
        Load([this, ring, fixed, amount](Transform* world) {
            manager = GameObject::Create("PasserelleManager")->AddComponent<PasserelleManager>();
            manager->_amountTargetRail = amount;
            manager->_secondBetweenInvokeTarget = 0.5f;
            counter = GameObject::Create("Counter")->AddComponent<CounterInterface>();
            manager->_counterTargets = Ref<CounterInterface>(counter);
            for (int i = 0; i < ring; ++i) {
                TargetLife* t = Archery(world, "Ring" + std::to_string(i));
                auto* animator = t->gameObject()->AddComponent<Animator>();
                animator->SetController("PasserelleRing");
                // At speed 4 a 9-second crossing takes 2.25 s, which keeps the frame loops short.
                animator->speed = 4.f;
                t->animator = Ref<Animator>(animator);
                t->state = Ref<ButtonState>(t->gameObject()->AddComponent<ButtonState>());
                // Ring targets go into `_poolTarget`. The tests read `_poolTargets`, a different
                // member that the manager fills itself.
                manager->_poolTarget.emplace_back(t);
                ringTargets.push_back(t);
            }
            for (int i = 0; i < fixed; ++i) {
                TargetLife* t = Archery(world, "Fixed" + std::to_string(i), {float(i), 2, 15});
                manager->targets.emplace_back(t);
                fixedTargets.push_back(t);
            }
            for (TargetLife* t : ringTargets) Wire(t);
            for (TargetLife* t : fixedTargets) Wire(t);
        });
    }
    // Links a death to the manager. The listener holds Refs and checks both before the call, so a
    // null one turns the death into a no-op.
    void Wire(TargetLife* t) {
        t->OnDead.AddWiredListener(Ref<Object>(manager), [m = Ref<PasserelleManager>(manager), r = Ref<Target>(t)] {
            if (m && r) m->UnavailableTarget(r.Get());
        });
    }
    // A state other than "Waiting" counts as crossing. Use it on ring targets: Build gives the
    // fixed ones no animator.
    static bool Crossing(const TargetLife* t) { return !t->animator->GetCurrentAnimatorStateInfo(0).IsName("Waiting"); }

    PasserelleManager* manager = nullptr;
    CounterInterface* counter = nullptr;
    std::vector<TargetLife*> ringTargets, fixedTargets;
};

TEST_F(PasserelleTest, ARingOfTwelveWithRoomForTenMovesOnlyTen) {
    Build(12, 0, 10);
    ASSERT_TRUE(manager->gameStarted());
    EXPECT_EQ(manager->_poolTargets.size(), 10u);
    std::vector<bool> moved(12, false);
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Step();
        // The flag stays set once raised, because a target that has crossed may be waiting again
        // in later frames.
        for (size_t i = 0; i < 12; ++i) moved[i] = moved[i] || Crossing(ringTargets[i]);
    }
    for (size_t i = 0; i < 10; ++i) EXPECT_TRUE(moved[i]) << i;
    // The pool is filled in ring order up to `_amountTargetRail`, so indexes 10 and 11 are the two
    // left out.
    EXPECT_FALSE(moved[10]);
    EXPECT_FALSE(moved[11]);
}

TEST_F(PasserelleTest, ThreeFixedAndARingOfFourNeedSevenDown) {
    Build(4, 3);
    std::vector<TargetLife*> all = ringTargets;
    all.insert(all.end(), fixedTargets.begin(), fixedTargets.end());
    // The check at the top of round i runs after i targets have died twice. If repeats counted,
    // four targets would already give 8, more than the 7 needed, and the check at i = 4 would
    // fail.
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_FALSE(manager->isEnding) << i;
        all[i]->Dead();
        all[i]->Dead();  // a second death changes nothing
    }
    EXPECT_TRUE(manager->isEnding);
    EXPECT_EQ(counter->CurrentValue(), 7);
}

TEST_F(PasserelleTest, ATargetOutsideTheRingDoesNotCount) {
    Build(3, 0, 2);
    // This death reaches UnavailableTarget like the others, so the manager has to reject a target
    // it did not take on. The ending then needs two deaths, not three.
    ringTargets[2]->Dead();
    EXPECT_EQ(counter->CurrentValue(), 0);
    ringTargets[0]->Dead();
    ringTargets[1]->Dead();
    EXPECT_TRUE(manager->isEnding);
}

TEST_F(PasserelleTest, ARingOfOneRestartsItselfAfterEachAppearance) {
    Build(1, 0);
    int starts = 0;
    bool was = false;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Step();
        const bool now = Crossing(ringTargets[0]);
        // Counts the change from waiting to crossing, so a crossing that spans many frames adds
        // one. Even with a full 2.25 s crossing plus the 0.5 s delay, a round takes 2.75 s and
        // three fit into 10 s.
        if (now && !was) ++starts;
        was = now;
    }
    // A crossing lasts 9 / 4 s; each appearance sets the next one going 0.5 s later.
    EXPECT_GE(starts, 3);
}

class CascadeTest : public BowRulesTest {};

TEST_F(CascadeTest, TargetsInactiveAtPlayStartAreIgnored) {
    CascadeManager* manager = nullptr;
    std::vector<TargetLife*> targets;
    Load([&](Transform* world) {
        manager = GameObject::Create("CascadeManager")->AddComponent<CascadeManager>();
        for (int i = 0; i < 3; ++i) {
            TargetLife* t = Archery(world, "T" + std::to_string(i), {float(i), 0, 15});
            manager->targets.emplace_back(t);
            t->OnDead.AddWiredListener(Ref<Object>(manager), [m = Ref<CascadeManager>(manager), r = Ref<Target>(t)] {
                if (m && r) m->UnavailableTarget(r.Get());
            });
            targets.push_back(t);
        }
        // The target is listed and wired like the others and is switched off before play starts,
        // so inactivity alone keeps it out of the pool.
        targets[1]->gameObject()->SetActive(false);
    });
    EXPECT_EQ(manager->_poolTargets.size(), 2u);
    targets[0]->Dead();
    EXPECT_FALSE(manager->isEnding);
    targets[2]->Dead();
    EXPECT_TRUE(manager->isEnding);
}

TEST_F(CascadeTest, TheModeChoosesTheJarEvenWithoutSpeeds) {
    struct Case {
        DifficultyMode mode;
        bool explosive;
    };
    for (const Case c : {Case{DifficultyMode::APPRENTI, true}, Case{DifficultyMode::NINJA, true},
                         Case{DifficultyMode::ELITE, false}}) {
        GameObject* explosive = GameObject::Create("Explosive");
        GameObject* normal = GameObject::Create("Normal");
        GameObject* swing = GameObject::Create("Rope");
        auto* rope = swing->AddComponent<Animator>();
        auto* difficulty = GameObject::Create("Difficulty")->AddComponent<CascadeDifficulty>();
        difficulty->explosiveJarre = Ref<GameObject>(explosive);
        difficulty->normalJarre = Ref<GameObject>(normal);
        // Init receives the ScriptedPath, while the speed is read from the Animator on the same
        // object. No speed lists are filled here, so the animator must keep its 1.
        difficulty->cordeAnimation = Ref<ScriptedPath>(swing->AddComponent<ScriptedPath>());
        difficulty->Init(c.mode);
        EXPECT_EQ(explosive->activeSelf(), c.explosive) << int(c.mode);
        EXPECT_EQ(normal->activeSelf(), !c.explosive) << int(c.mode);
        EXPECT_FLOAT_EQ(rope->speed, 1.f);
    }
}

TEST_F(CascadeTest, SpeedsFollowTheMode) {
    GameObject* target = GameObject::Create("A");
    GameObject* swing = GameObject::Create("Rope");
    auto* a = target->AddComponent<Animator>();
    auto* rope = swing->AddComponent<Animator>();
    auto* difficulty = GameObject::Create("Difficulty")->AddComponent<CascadeDifficulty>();
    difficulty->targetsAnimation = {Ref<ScriptedPath>(target->AddComponent<ScriptedPath>())};
    // Entries follow the order APPRENTI, NINJA, ELITE, so ELITE takes the third, 1.5. The rope's
    // list below has one entry and nothing for that mode.
    difficulty->targetsSpeed = {0.5f, 1.f, 1.5f};
    difficulty->cordeAnimation = Ref<ScriptedPath>(swing->AddComponent<ScriptedPath>());
    difficulty->cordeSpeed = {0.7f};
    difficulty->Init(DifficultyMode::ELITE);
    EXPECT_FLOAT_EQ(a->speed, 1.5f);
    EXPECT_FLOAT_EQ(rope->speed, 1.f);  // no entry for this mode: the scene's own speed
}

}  // namespace
}  // namespace veka::test
