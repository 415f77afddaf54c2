/*
 * Builds a small level from code on a headless engine and checks the mission counter, the walkers'
 * timing, the effect of hits, the ground chosen for a screen, and steady play without allocations.
 * Most tests start with Build, which makes two rails, a hiding place, the manager and its
 * difficulty, and leaves pointers to them in the fixture. They then move time on with Step or
 * RunFor and strike targets by calling Hit directly, so no swipe or projectile is involved. The
 * framing test needs none of that and builds its own camera and grounds instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "kit/ButtonState.h"
#include "levels/mercenaire/MercenaireAdaptUI.h"
#include "levels/mercenaire/MercenaireDifficulty.h"
#include "levels/mercenaire/MercenaireManager.h"
#include "levels/mercenaire/RailManager.h"
#include "mission/CounterInterface.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "services/AudioManager.h"
#include "support/HeadlessFixture.h"
#define VEKA_ALLOCATION_COUNTER_ELSEWHERE
#include "support/AllocationCounter.h"
#include "targets/HideTargetManager.h"
#include "targets/ScriptedPath.h"
#include "targets/TargetMercenaire.h"

namespace veka::test {
namespace {

/// A village of rails and a hiding place on their real animators, around the level's manager.
class MercenaireTest : public HeadlessFixture {
protected:
    // The animation system and the button states' animation events are in place before Walker
    // creates the first Animator. AudioManager::isOn is static and outlives a test, so it is set
    // again here for each one.
    MercenaireTest() {
        AnimationSystem::Install(*engine);
        ButtonState::RegisterAnimationEvents();
        AudioManager::isOn = true;
    }

    // Wires by hand the references a target needs: its own root transform, a ButtonState and an
    // Animator on the named controller. Body is the root's first child, which is why the
    // struck-mercenary test can find it with GetChild(0).
    template <class T>
    T* Walker(const char* name, const char* controller) {
        GameObject* root = GameObject::Create(name);
        auto* target = root->AddComponent<T>();
        target->mainTransform = root->transform();
        target->state = root->AddComponent<ButtonState>();
        auto* animator = root->AddComponent<Animator>();
        animator->SetController(controller);
        target->animator = animator;
        GameObject::Create("Body", root->transform());
        return target;
    }

    /// A rail walker walks its street as the scene has it: a path on its walk's "Speed".
    template <class T>
    T* RailWalker(const char* name) {
        T* walker = Walker<T>(name, "RailWalker");
        // The template keyword is required because walker's type depends on T; without it the
        // compiler would read the angle bracket as less-than.
        walker->gameObject()->template AddComponent<ScriptedPath>()->speedParameter = "Speed";
        return walker;
    }

    // The amounts match the pool sizes, so a rail made with Rail(2, 4) has 2 + 4 = 6 targets in
    // its round, the number the timing test relies on.
    RailManager* Rail(int mercenaries, int villagers) {
        auto* rail = GameObject::Create("Rail")->AddComponent<RailManager>();
        rail->amountMercenaire = mercenaries;
        rail->amountVillager = villagers;
        for (int i = 0; i < mercenaries; ++i) rail->poolMercenaire.emplace_back(RailWalker<TargetMercenaire>("Mercenary"));
        for (int i = 0; i < villagers; ++i) rail->poolVillager.emplace_back(RailWalker<TargetSprite>("Villager"));
        return rail;
    }

    // Builds the level with one walking speed. The value fills all three difficulty entries, so
    // the mode passed to Init at the end does not affect which speed is applied.
    void Build(float speed = 1.f) {
        {
            Scene::BuildScope scope;
            GameObject* audio = GameObject::Create("Audio");
            audio->AddComponent<AudioManager>()->CreatePool(4);
        }
        rails = {Rail(2, 4), Rail(2, 4)};
        hiding = GameObject::Create("Hiding")->AddComponent<HideTargetManager>();
        // Three mercenaries here and two on each of the two rails give 3 + 2 + 2 = 7, the total
        // that the counter test expects. The villager adds nothing to it.
        for (int i = 0; i < 3; ++i) hiding->poolMercenaire.emplace_back(Walker<TargetMercenaire>("Hidden", "HideTarget"));
        hiding->poolVillager.emplace_back(Walker<TargetSprite>("Neighbour", "HideTarget"));
        MercenaireDifficulty* difficulty = nullptr;
        {
            // The counter, the loop's path and the difficulty component are all attached while the
            // scope is open, so the manager is complete when it closes.
            Scene::BuildScope scope;
            GameObject* root = GameObject::Create("Manager");
            manager = root->AddComponent<MercenaireManager>();
            manager->counterInterface = GameObject::Create("Counter")->AddComponent<CounterInterface>();
            manager->railLoop.path = "loops/rail";
            difficulty = root->AddComponent<MercenaireDifficulty>();
        }
        // The difficulty reaches the manager through the ITargetSpeed interface, so this reference
        // has to be set before Init passes the speed on.
        difficulty->mercenaireManager = InterfaceRef<ITargetSpeed>(manager);
        difficulty->_speedTargets = {speed, speed, speed};
        difficulty->Init(DifficultyMode::NINJA);
    }

    // Build fills these; a test that does not call it finds no rails and two null pointers.
    std::vector<RailManager*> rails;
    HideTargetManager* hiding = nullptr;
    MercenaireManager* manager = nullptr;
};

TEST_F(MercenaireTest, TheCounterRunsFromZeroToAllTheMercenariesAndTheLastOneDownWins) {
    Build();
    Step();
    ASSERT_TRUE(manager->gameStarted());
    // One entry for each of the two rails and one for the hiding place.
    ASSERT_EQ(manager->_poolTargetSpriteManager.size(), 3u);
    EXPECT_EQ(manager->_maxAmountTarget, 7);
    EXPECT_EQ(manager->counterInterface->MaxValue(), 7);
    EXPECT_EQ(manager->counterInterface->CurrentValue(), 0);
    EXPECT_TRUE(manager->railLoop.playing());
    // The loop has to follow the pause in both directions, so it is checked again after the game
    // resumes.
    manager->SetPause(true);
    EXPECT_FALSE(manager->railLoop.playing());
    manager->SetPause(false);
    EXPECT_TRUE(manager->railLoop.playing());

    // Rail mercenaries come first, at indices 0 to 3, and the hidden ones follow at 4 to 6. Index
    // 6 is therefore the one left standing after the loop below.
    std::vector<TargetSprite*> mercenaries;
    for (RailManager* rail : rails)
        for (const Ref<TargetSprite>& m : rail->poolMercenaire) mercenaries.push_back(m.Get());
    for (const Ref<TargetSprite>& m : hiding->poolMercenaire) mercenaries.push_back(m.Get());
    for (size_t i = 0; i < 6; ++i) {
        mercenaries[i]->Hit();
        mercenaries[i]->Hit();  // a fallen mercenary counts once
    }
    // No Step lies between the hits and this check, so Hit itself must move the counter. Twelve
    // hits on six mercenaries give 6, and one short of seven must not end the mission.
    EXPECT_EQ(manager->counterInterface->CurrentValue(), 6);
    EXPECT_FALSE(manager->endingType().has_value());
    mercenaries[6]->Hit();
    EXPECT_EQ(manager->counterInterface->CurrentValue(), 7);
    EXPECT_EQ(manager->endingType(), EndingType::WIN);
    EXPECT_FALSE(manager->railLoop.playing());
}

TEST_F(MercenaireTest, TheSpeedShortensTheIntervalAndTheWalkersSetOffInTheDrawnOrder) {
    Build(2.f);
    for (RailManager* rail : rails) rail->speedTarget = 1.f;
    Step();
    RailManager& rail = *rails[0];
    // The values for speed 2 are read after the first Step. The one-second interval is the basis
    // of all the waits further down.
    EXPECT_FLOAT_EQ(rail.secondBetweenInvokeTarget, 1.f);
    EXPECT_FLOAT_EQ(hiding->timeAppear, 10.f);
    EXPECT_FLOAT_EQ(rail.poolVillager[0]->animator->GetFloat("Speed"), 2.f);
    ASSERT_EQ(rail.GetAllTargets().size(), 6u);
    // Two villagers never walk one after the other while mercenaries are left.
    const auto isVillager = [&rail](const TargetSprite* t) {
        return std::any_of(rail.poolVillager.begin(), rail.poolVillager.end(), [t](const Ref<TargetSprite>& v) { return v.Get() == t; });
    };
    // Mercenaries not yet met while reading the order from the front. Two villagers in a row are
    // accepted once this is zero: villager, mercenary, villager, mercenary, villager, villager
    // passes, because the final pair comes after both mercenaries.
    int mercenariesLeft = 2;
    for (size_t i = 0; i < 6; ++i) {
        const bool villager = isVillager(rail.GetAllTargets()[i].Get());
        if (i > 0 && villager && isVillager(rail.GetAllTargets()[i - 1].Get())) EXPECT_EQ(mercenariesLeft, 0) << i;
        if (!villager) --mercenariesLeft;
    }
    TargetSprite* sixth = rail.GetAllTargets()[5].Get();
    // At one walker a second, the sixth sets off five seconds after the first. It must still be
    // waiting at 4.9 seconds and be walking at 5.1.
    RunFor(4.9f);
    EXPECT_FALSE(sixth->animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    RunFor(0.2f);
    EXPECT_TRUE(sixth->animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    TargetSprite* first = rail.GetAllTargets()[0].Get();
    // A round is 6 walkers a second apart, and the next starts a second after the last set off.
    RunFor(0.9f);
    EXPECT_FALSE(first->animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    RunFor(0.2f);
    EXPECT_TRUE(first->animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

TEST_F(MercenaireTest, AStruckVillagerIsOneMissAndAStruckMercenaryWalksOnWithoutItsBody) {
    Build();
    int misses = 0, minor = 0;
    Step();
    // Tallies the two hit classes apart, so that the test can tell one plain miss from a miss that
    // came with a minor hit. The value of the conditional expression itself is not used.
    manager->onHitCounted.AddListener([&](HitClass c) { c == HitClass::DEFAULT ? ++misses : c == HitClass::MINOR ? ++minor : 0; });
    RailManager& rail = *rails[0];
    rail.poolVillager[0]->Hit();
    Step();  // the mission counts the frame's hits at its dispatch
    EXPECT_EQ(misses, 1);
    EXPECT_EQ(minor, 0);
    // A villager is not part of the total, so the counter stays at zero.
    EXPECT_EQ(manager->counterInterface->CurrentValue(), 0);

    TargetSprite* mercenary = rail.poolMercenaire[0].Get();
    RunFor(11.f);  // every walker of the round has set off
    ASSERT_TRUE(mercenary->animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    mercenary->Hit();
    RunFor(1.f);
    // Child 0 is the Body made by Walker. Only that child is switched off; the root stays active,
    // so the mercenary can keep its place in the next round.
    EXPECT_FALSE(mercenary->transform()->GetChild(0)->gameObject()->activeSelf());
    RunFor(12.f);  // set off again in the next round, still without its body
    EXPECT_TRUE(mercenary->gameObject()->activeSelf());
    EXPECT_FALSE(mercenary->transform()->GetChild(0)->gameObject()->activeSelf());
}

TEST_F(MercenaireTest, TheVillageIsFramedForAPhoneOrATablet) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->isMainCamera = true;
    camera->orthographic = true;
    // A 1920 by 1080 screen is 16:9, about 1.78, and expects the phone ground; 2048 by 1536 is
    // 4:3, about 1.33, and expects the tablet ground with a larger view.
    for (const auto& [w, h, size, tablet] : {std::tuple{1920, 1080, 7.73f, false}, std::tuple{2048, 1536, 8.35f, true}}) {
        Screen::SetResolution(w, h);
        GameObject *phone = nullptr, *pad = nullptr;
        {
            // The adapter gets its grounds and camera while the scope is open, and the result is
            // checked right after it closes without a Step. Each pass makes its own pair of
            // grounds, so the second does not inherit what the first switched off.
            Scene::BuildScope scope;
            phone = GameObject::Create("GroundPhone");
            pad = GameObject::Create("GroundTablet");
            auto* adapt = GameObject::Create("Adapt")->AddComponent<MercenaireAdaptUI>();
            adapt->groundIphone = Ref<GameObject>(phone);
            adapt->groundIpad = Ref<GameObject>(pad);
            adapt->camera = camera;
        }
        EXPECT_FLOAT_EQ(camera->orthographicSize, size) << w;
        EXPECT_EQ(phone->activeSelf(), !tablet) << w;
        EXPECT_EQ(pad->activeSelf(), tablet) << w;
    }
}

TEST_F(MercenaireTest, SteadyRoundsOfWalkersAndPopUpsAllocateNothing) {
    Build();
    RunFor(30.f);  // the first rounds have set every walker and pop-up going once
    // Created after the warm-up, so that what the first rounds allocate is not held against the
    // steady ones.
    AllocationCounter counter;
    RunFor(40.f);
    EXPECT_EQ(counter.allocations(), 0);
    // The mission is still open, which shows that the forty seconds measured were play and not the
    // quiet after an ending.
    EXPECT_FALSE(manager->endingType().has_value());
}

}  // namespace
}  // namespace veka::test
