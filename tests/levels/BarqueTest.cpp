/*
 * Drives the boat-crossing level headlessly, by stepping frames and raising by hand the events a
 * scene would raise. A StepRun sequences StepElements, each heard through its ButtonState relay;
 * BarqueManager walks a list of such runs and keeps the boat's health and ending. The BarqueTest
 * cases take one rule at a time, while the CrossingTest ones wire attackers, relays and runs
 * together and let time pass. A test makes the manager, sets its fields and then steps, before it
 * relies on the manager's state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/ButtonState.h"
#include "levels/barque/BarqueManager.h"
#include "levels/barque/Basic3DMovement.h"
#include "levels/barque/DivingAttack.h"
#include "levels/shared/StepElement.h"
#include "levels/shared/StepRun.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "support/HeadlessFixture.h"
#include "targets/Target.h"

namespace veka::test {
namespace {

class BarqueTest : public HeadlessFixture {
protected:
    /// A sequencer of `count` elements, each with an animator and an appear/disappear relay.
    StepRun* MakeSteps(int count, int used) {
        auto* run = GameObject::Create("Steps")->AddComponent<StepRun>();
        // `used` may be larger than `count`: it is passed on as it is, and Init is what brings it
        // down to the elements there are.
        run->numberElementAppear = used;
        for (int i = 0; i < count; ++i) {
            GameObject* o = GameObject::Create("Element", run->transform());
            auto* element = o->AddComponent<StepElement>();
            element->animator = Ref<Animator>(o->AddComponent<Animator>());
            element->state = Ref<ButtonState>(o->AddComponent<ButtonState>());
            run->stepElements.emplace_back(element);
        }
        return run;
    }
    BarqueManager* MakeManager() {
        manager = GameObject::Create("BarqueManager")->AddComponent<BarqueManager>();
        return manager;
    }
    // The last manager made. Listeners that capture the fixture read this pointer when they fire,
    // so they reach whichever manager it holds at that time.
    BarqueManager* manager = nullptr;
};

TEST_F(BarqueTest, AnElementCallingOnAppearAndAfterDisappearCallsTheNextOneTwice) {
    StepRun* run = MakeSteps(2, 2);
    StepElement* first = run->stepElements[0].Get();
    first->nextCallOnAppear = true;
    first->nextCallAfterDisappear = true;
    run->Init();
    run->Call();
    GameObject* next = run->stepElements[1]->gameObject();
    // A call shows the element: count the times it is shown again.
    int calls = 0;
    // Adds one if the next element is showing, then hides it again, so that each later call has to
    // show it anew to be counted.
    auto shown = [&] {
        calls += next->activeSelf();
        next->SetActive(false);
    };
    // Hides whatever Call() left showing and drops it from the count, so only the four relay
    // events below are measured.
    shown();
    calls = 0;
    first->state->OnAppear();
    shown();
    first->state->EndAppear();
    shown();
    first->state->OnDesappear();
    shown();
    first->state->EndDesappear();
    shown();
    // One call comes from nextCallOnAppear and one from nextCallAfterDisappear. Only the total
    // over the four events is checked, not which of them made each call.
    EXPECT_EQ(calls, 2);
}

TEST_F(BarqueTest, ASequencerUsesAtMostItsElementsAndReportsWhenAllHaveAppeared) {
    StepRun* run = MakeSteps(5, 8);
    int all = 0;
    run->onAppearCall.AddListener([&] { ++all; });
    run->Init();
    // Eight were asked for and five exist, so Init lowers the number to 5. Left at 8, the run
    // would wait for three appearances that cannot come.
    EXPECT_EQ(run->numberElementAppear, 5);
    for (int i = 0; i < 5; ++i) {
        // Checked before each appearance: the count is still 0 with four elements shown and
        // becomes 1 only with the fifth.
        EXPECT_EQ(all, 0);
        run->stepElements[size_t(i)]->state->OnAppear();
    }
    EXPECT_EQ(all, 1);
}

TEST_F(BarqueTest, TheSeaScrollsASixthOfItsPicturePerSecondAtSpeedTenAndWraps) {
    MakeManager();
    GameObject* sea = MeshRenderer::CreatePrimitive(PrimitiveType::Plane, "Ocean");
    manager->ocean = Ref<MeshRenderer>(sea->GetComponent<MeshRenderer>());
    auto* drift = sea->AddComponent<Basic3DMovement>();
    drift->_speed = 0.5f;
    manager->ocean_mouvement = Ref<Basic3DMovement>(drift);
    Step();
    // The step above has already moved the sea a little; starting again from 0 makes the offset
    // after one second exactly a second's worth.
    manager->_current_offsetOcean = 0.f;
    RunFor(1.f);
    EXPECT_NEAR(manager->ocean->material().GetFloat("_OffsetUV"), -1.f / 6.f, 1e-3f);
    RunFor(6.f);
    const float wrapped = manager->ocean->material().GetFloat("_OffsetUV");
    // Seven seconds in all make -7/6, which wraps to -1/6. The offset is therefore back where it
    // stood after the first second, and it stays above -1 and at most 0.
    EXPECT_NEAR(wrapped, -1.f / 6.f, 2e-3f);
    EXPECT_GT(wrapped, -1.f);
    EXPECT_LE(wrapped, 0.f);
    const float z = sea->transform()->position().z;
    // RunOcean stops two separate motions, the picture's offset and the object's drift along z, so
    // both are compared with their values from before the pause.
    manager->RunOcean(false);
    RunFor(1.f);
    EXPECT_NEAR(manager->ocean->material().GetFloat("_OffsetUV"), wrapped, 1e-6f);
    EXPECT_FLOAT_EQ(sea->transform()->position().z, z);
    manager->RunOcean(true);
    RunFor(1.f);
    EXPECT_NEAR(sea->transform()->position().z, z - 0.5f, 1e-3f);  // the sea drifts back again
}

TEST_F(BarqueTest, ThreeAttacksOfOneSinkABoatOfThreeAndADeadRavenDoesNoHarm) {
    MakeManager();
    Step();
    int hits = 0;
    manager->onHitPlayer.AddListener([&] { ++hits; });
    GameObject* boat = GameObject::Create("Boat");
    // Builds a raven that has appeared but not yet dived, so each caller chooses when Dive()
    // starts.
    auto makeRaven = [&](const Vector3& at) {
        GameObject* o = GameObject::Create("Raven");
        o->transform()->SetPosition(at);
        auto* attack = o->AddComponent<DivingAttack>();
        attack->boat = Ref<Transform>(boat->transform());
        attack->speed = 10.f;
        attack->target = Ref<Target>(o->AddComponent<Target>());
        attack->target->Appear();
        return attack;
    };
    // This raven is killed after its dive has begun. It starts as far away as the middle one
    // below, so if its blow still counted it would land within the second and make the hits 4.
    DivingAttack* dead = makeRaven({0, 5, 5});
    dead->Dive();
    dead->target->Dead();
    for (float x : {-3.f, 0.f, 3.f}) makeRaven({x, 5, 5})->Dive();
    // In a straight line at speed 10 the middle raven has about 7.07 to cover and the outer two
    // about 7.68, some 0.71 and 0.77 seconds. Nothing has landed at 0.5 seconds, and all three
    // have at 1.
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(manager->Health(), 3.f);
    EXPECT_FALSE(manager->endingType().has_value());
    RunFor(0.5f);
    EXPECT_EQ(hits, 3);
    EXPECT_FLOAT_EQ(manager->Health(), 0.f);
    ASSERT_TRUE(manager->endingType().has_value());
    EXPECT_EQ(*manager->endingType(), EndingType::LOSE);
}

TEST_F(BarqueTest, TheCrossingRunsItsActiveStepsInOrderAndItsEndBringsTheBoatHome) {
    MakeManager();
    StepRun* first = MakeSteps(1, 1);
    StepRun* skipped = MakeSteps(1, 1);
    StepRun* last = MakeSteps(1, 1);
    skipped->gameObject()->SetActive(false);
    manager->levelSteps = {Ref<StepRun>(first), Ref<StepRun>(skipped), Ref<StepRun>(last)};
    // Each run's end asks the manager for the next step, so ending an element by hand is enough to
    // move the crossing on.
    for (StepRun* step : {first, skipped, last})
        step->onAfterDisappearCall.AddListener([this] { manager->NextStep(); });
    GameObject* lastElement = last->stepElements[0]->gameObject();
    // Hidden beforehand, so that finding it active later proves the last run was called.
    lastElement->SetActive(false);
    Step();  // no start tutorial: play begins with the first step
    EXPECT_EQ(manager->current_steps, 0);
    first->stepElements[0]->state->EndDesappear();
    EXPECT_EQ(manager->current_steps, 1);  // inactive: not called, the crossing waits on it
    EXPECT_FALSE(lastElement->activeSelf());
    // The inactive run never ends by itself, so this call stands in for it: the index goes from 1
    // to 2 and the last run starts.
    manager->NextStep();
    EXPECT_TRUE(lastElement->activeSelf());
    last->stepElements[0]->state->EndDesappear();
    manager->NextStep();  // past the last step nothing happens
    // Running out of steps is not a win. The ending stays unset until EndCrossing is called.
    EXPECT_FALSE(manager->endingType().has_value());
    manager->EndCrossing();
    ASSERT_TRUE(manager->endingType().has_value());
    EXPECT_EQ(*manager->endingType(), EndingType::WIN);
}

TEST_F(BarqueTest, WithTheDialogTheRavensAppearTogetherElseEachWithItsElement) {
    for (bool dialog : {true, false}) {
        SCOPED_TRACE(dialog);
        MakeManager();
        StepRun* ravens = MakeSteps(2, 2);
        manager->stepRunRaven = Ref<StepRun>(ravens);
        manager->stepRunDialogRaven = Ref<StepRun>(MakeSteps(1, 1));
        std::vector<Target*> birds;
        for (int i = 0; i < 2; ++i) {
            birds.push_back(GameObject::Create("Raven")->AddComponent<Target>());
            manager->ravens.emplace_back(birds.back());
        }
        ravens->Init();
        manager->ActiveDialogRavenStep(dialog);
        EXPECT_EQ(manager->stepRunDialogRaven->gameObject()->activeSelf(), dialog);
        ravens->stepElements[0]->state->OnAppear();
        // With the dialog, the first element brings no bird and the second brings both. Without
        // it, the first element brings the first bird only.
        EXPECT_EQ(birds[0]->IsAppear(), !dialog);
        EXPECT_FALSE(birds[1]->IsAppear());
        ravens->stepElements[1]->state->OnAppear();
        EXPECT_TRUE(birds[0]->IsAppear() && birds[1]->IsAppear());
        // The next pass makes its own manager with fresh raven lists, so the old one is destroyed
        // and a frame run before that.
        Destroy(manager->gameObject());
        Step();
    }
}

/// The crossing wired as a scene wires it: each step's elements are attackers called one after another,
/// an element's appearance sends its attacker, an attacker gone (struck or through) ends its element, each
/// step's end starts the next, the last one brings the boat home.
class CrossingTest : public BarqueTest {
protected:
    // Chains the events for each attacker: the relay's appearance makes the target appear, which
    // starts the dive, and the target's disappearance ends the element. `boat` must exist before
    // this is called, since each attack takes its transform.
    StepRun* Wave(int count, float seconds, float damage, std::vector<Target*>& attackers) {
        auto* run = GameObject::Create("Wave")->AddComponent<StepRun>();
        run->numberElementAppear = count;
        for (int i = 0; i < count; ++i) {
            GameObject* o = GameObject::Create("Attacker");
            o->transform()->SetPosition({float(i) - 1.f, 4.f, 12.f});
            auto* element = o->AddComponent<StepElement>();
            element->animator = Ref<Animator>(o->AddComponent<Animator>());
            element->state = Ref<ButtonState>(o->AddComponent<ButtonState>());
            element->triggerToCall = "Appear";
            // With both flags set, the next attacker is called `seconds` after this one appears,
            // so attackers overlap instead of waiting for one another to go.
            element->nextCallAfterSecond = true;
            element->secondToNextCall = seconds;
            element->nextCallOnAppear = true;
            auto* target = o->AddComponent<Target>();
            auto* attack = o->AddComponent<DivingAttack>();
            attack->boat = Ref<Transform>(boat->transform());
            attack->target = Ref<Target>(target);
            attack->speed = 6.f;
            attack->damage = damage;
            ButtonState* relay = element->state.Get();
            // The lambdas copy plain pointers to components of this same object, so they do not
            // depend on the locals of the loop.
            relay->_onAppear.AddListener([target] { target->Appear(); });
            target->OnAppear.AddListener([attack] { attack->Dive(); });
            // Both halves of the disappearance are raised at once, so the element ends as soon as
            // its attacker has gone.
            target->OnDisappear.AddListener([relay] {
                relay->OnDesappear();
                relay->EndDesappear();
            });
            run->stepElements.emplace_back(element);
            attackers.push_back(target);
        }
        return run;
    }
    void Build(float health) {
        MakeManager();
        manager->maxHealth = health;
        boat = GameObject::Create("Boat");
        StepRun* ravens = Wave(3, 0.4f, 1.f, ravenTargets);
        StepRun* squalls = Wave(2, 0.6f, 0.5f, squallTargets);
        manager->levelSteps = {Ref<StepRun>(ravens), Ref<StepRun>(squalls)};
        // Only the first wave asks for a next step. The second is the last, so its end brings the
        // boat home instead.
        ravens->onAfterDisappearCall.AddListener([this] { manager->NextStep(); });
        squalls->onAfterDisappearCall.AddListener([this] { manager->EndCrossing(); });
    }
    GameObject* boat = nullptr;
    std::vector<Target*> ravenTargets, squallTargets;
};

TEST_F(CrossingTest, StrikingEveryAttackerBringsTheBoatHomeUnharmed) {
    Build(3.f);
    // At most 720 steps. Attackers are struck in the step they are seen, while a dive from about
    // 12.7 away at speed 6 takes some two seconds, so none gets through.
    for (int i = 0; i < 60 * 12 && !manager->endingType(); ++i) {
        Step();
        for (Target* t : ravenTargets) if (t->IsAppear()) t->Dead();
        for (Target* t : squallTargets) if (t->IsAppear()) t->Dead();
    }
    ASSERT_TRUE(manager->endingType().has_value());
    EXPECT_EQ(*manager->endingType(), EndingType::WIN);
    EXPECT_FLOAT_EQ(manager->Health(), 3.f);
    // Shows that the second wave was really played and the win did not come straight after the
    // first.
    for (Target* t : squallTargets) EXPECT_TRUE(t->IsDead());
}

TEST_F(CrossingTest, AttackersLeftAloneWearTheBoatDownAndSinkIt) {
    Build(3.5f);
    int hits = 0;
    manager->onHitPlayer.AddListener([&] { ++hits; });
    RunFor(12.f);
    ASSERT_TRUE(manager->endingType().has_value());
    EXPECT_EQ(*manager->endingType(), EndingType::LOSE);
    // The ravens take 3.5 down to 0.5 and the first squall takes the rest. The second squall finds
    // the boat sunk and adds no hit.
    EXPECT_EQ(hits, 4);  // three ravens of 1 and the first squall of 0.5
    EXPECT_EQ(manager->current_steps, 1);
}

}  // namespace
}  // namespace veka::test
