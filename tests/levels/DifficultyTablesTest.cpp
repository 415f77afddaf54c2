#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "kit/ButtonState.h"
#include "levels/barque/BarqueDifficulty.h"
#include "levels/mercenaire/MercenaireDifficulty.h"
#include "levels/pirate/PirateDifficulty.h"
#include "levels/shared/StepElement.h"
#include "levels/shared/StepRun.h"
#include "levels/surveillance/SurveillanceDifficulty.h"
#include "mission/GameplayManager.h"
#include "mission/InterfaceManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessFixture.h"
#include "targets/GridWalk.h"
#include "targets/Helper.h"
#include "targets/Target.h"

namespace veka::test {
namespace {

// Stand-ins for the level managers the difficulty components tune: they only record.
struct SurveillanceManagerStandIn : Component, IRailGuards {
    std::optional<float> railSpeed;
    bool bushGuards = true;
    void SetSpeedTargetRail(float speed) override { railSpeed = speed; }
    void RemoveTargetBush() override { bushGuards = false; }
};
struct MercenaireManagerStandIn : Component, ITargetSpeed {
    std::optional<float> speed;
    void SetTargetSpeed(float value) override { speed = value; }
};
// Also a GameplayManager, because the helpers to be sized are reached through the targets that
// this base class holds.
struct BarqueManagerStandIn : GameplayManager, IRavenDialog {
    std::optional<bool> dialog;
    void ActiveDialogRavenStep(bool value) override { dialog = value; }
};

template <class T>
T* Make(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
}

using DifficultyTablesTest = HeadlessFixture;

// The two settings are independent: the rail speed depends on the table, the bush guards on the
// mode alone. ELITE with two entries has no entry 2, so the speed stays unset while the guards
// remain.
TEST_F(DifficultyTablesTest, SurveillanceSpeedsThePatrolsAndKeepsTheBushGuardsOnlyInElite) {
    struct Case {
        DifficultyMode mode;
        std::vector<float> speedRail;
        std::optional<float> railSpeed;
        bool bushGuards;
    };
    const Case cases[] = {
        {DifficultyMode::ELITE, {}, std::nullopt, true},
        {DifficultyMode::APPRENTI, {}, std::nullopt, false},
        {DifficultyMode::NINJA, {1.f, 1.5f, 2.f}, 1.5f, false},
        {DifficultyMode::ELITE, {1.f, 1.5f, 2.f}, 2.f, true},
        {DifficultyMode::ELITE, {1.f, 1.5f}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        // Fresh objects for each case, so nothing recorded by an earlier one can satisfy the next.
        auto* manager = Make<SurveillanceManagerStandIn>("Manager");
        auto* difficulty = Make<SurveillanceDifficulty>("Difficulty");
        difficulty->surveillanceManager = InterfaceRef<IRailGuards>(manager);
        difficulty->_speedRail = c.speedRail;
        difficulty->Init(c.mode);
        EXPECT_EQ(manager->railSpeed, c.railSpeed) << int(c.mode) << " entries " << c.speedRail.size();
        EXPECT_EQ(manager->bushGuards, c.bushGuards) << int(c.mode) << " entries " << c.speedRail.size();
    }
}

TEST_F(DifficultyTablesTest, PirateSpeedIsSetOnlyWhereTheModeHasAnEntry) {
    struct Case {
        DifficultyMode mode;
        std::vector<float> speed;
        float expected;
    };
    const Case cases[] = {
        {DifficultyMode::APPRENTI, {1.5f}, 1.5f},
        {DifficultyMode::NINJA, {1.5f}, 3.f},
        {DifficultyMode::ELITE, {1.5f}, 3.f},
        {DifficultyMode::ELITE, {2.f, 3.5f, 4.5f}, 4.5f},
    };
    for (const Case& c : cases) {
        auto* a = Make<GridWalk>("PirateA");
        auto* b = Make<GridWalk>("PirateB");
        // The preset 3 is what a pirate keeps when the mode has no entry: with the table {1.5},
        // NINJA and ELITE leave it alone.
        a->speed = b->speed = 3.f;
        auto* difficulty = Make<PirateDifficulty>("Difficulty");
        // The empty reference in the middle must be skipped without ending the loop, which the
        // check on the second pirate proves.
        difficulty->_pirates = {Ref<Mover>(a), Ref<Mover>(), Ref<Mover>(b)};
        difficulty->_speed = c.speed;
        difficulty->Init(c.mode);
        EXPECT_FLOAT_EQ(a->speed, c.expected) << int(c.mode) << " entries " << c.speed.size();
        EXPECT_FLOAT_EQ(b->speed, c.expected) << int(c.mode) << " entries " << c.speed.size();
    }
}

TEST_F(DifficultyTablesTest, MercenaireHandsTheModesSpeedToItsManager) {
    struct Case {
        DifficultyMode mode;
        std::vector<float> speedTargets;
        std::optional<float> expected;
    };
    const Case cases[] = {
        {DifficultyMode::APPRENTI, {0.8f, 1.f, 1.4f}, 0.8f},
        {DifficultyMode::ELITE, {0.8f, 1.f, 1.4f}, 1.4f},
        {DifficultyMode::NINJA, {0.8f}, std::nullopt},
    };
    for (const Case& c : cases) {
        auto* manager = Make<MercenaireManagerStandIn>("Manager");
        auto* difficulty = Make<MercenaireDifficulty>("Difficulty");
        difficulty->mercenaireManager = InterfaceRef<ITargetSpeed>(manager);
        difficulty->_speedTargets = c.speedTargets;
        difficulty->Init(c.mode);
        EXPECT_EQ(manager->speed, c.expected) << int(c.mode);
    }
}

/// A sequencer of `count` elements, each with an animator and an appear relay; each calls the next when it appears.
StepRun* Sequencer(const char* name, int count) {
    // Init is left to the caller, because the number of elements to use has to be set before it
    // runs.
    auto* run = Make<StepRun>(name);
    for (int i = 0; i < count; ++i) {
        auto* element = Make<StepElement>("Element");
        element->animator = Ref<Animator>(element->gameObject()->AddComponent<Animator>());
        element->state = Ref<ButtonState>(element->gameObject()->AddComponent<ButtonState>());
        // The relay's OnAppear is therefore enough to advance the sequence, so tests can drive it
        // without playing an animation.
        element->nextCallOnAppear = true;
        run->stepElements.push_back(Ref<StepElement>(element));
    }
    return run;
}

// The raven count for ELITE is 8 although the run has only 5 elements. The difficulty writes the
// table value as it is, and the later Init of the run cuts it to min(8, 5) = 5.
TEST_F(DifficultyTablesTest, BarqueSizesItsStepsAndHelpersAndOffersTheDialogOnlyInApprenti) {
    const std::vector<int32_t> ravens = {2, 4, 8};
    const std::vector<int32_t> squalls = {1, 2, 3};
    const std::vector<Vector2> sizes = {{300, 260}, {220, 200}, {140, 120}};
    for (DifficultyMode mode : {DifficultyMode::APPRENTI, DifficultyMode::NINJA, DifficultyMode::ELITE}) {
        const auto m = size_t(mode);
        auto* manager = Make<BarqueManagerStandIn>("Manager");
        auto* aided = Make<Target>("Raven");
        auto* helper = Make<Helper>("Aid");
        aided->helper = Ref<Helper>(helper);
        auto* bare = Make<Target>("Squall");
        // Covers a target with a helper, one without and an empty reference; only the first has
        // anything to resize, and the others must not stop the loop.
        manager->Targets({Ref<Component>(aided), Ref<Component>(bare), Ref<Component>()});
        StepRun* ravenRun = Sequencer("Ravens", 5);
        StepRun* squallRun = Sequencer("Squalls", 3);
        auto* difficulty = Make<BarqueDifficulty>("Difficulty");
        difficulty->barqueManager = InterfaceRef<IRavenDialog>(manager);
        difficulty->stepRunRaven = Ref<StepRun>(ravenRun);
        difficulty->numberRavens = ravens;
        difficulty->stepRunSqual = Ref<StepRun>(squallRun);
        difficulty->numberSqual = squalls;
        difficulty->sizePixelHelpers = sizes;
        difficulty->Init(mode);

        EXPECT_EQ(ravenRun->numberElementAppear, ravens[m]) << int(mode);
        EXPECT_EQ(squallRun->numberElementAppear, squalls[m]) << int(mode);
        EXPECT_FLOAT_EQ(helper->widthPixel, sizes[m].x) << int(mode);
        EXPECT_FLOAT_EQ(helper->heightPixel, sizes[m].y) << int(mode);
        // Compared as an optional, so NINJA and ELITE must switch the dialog off explicitly; never
        // calling the manager would fail too.
        EXPECT_EQ(manager->dialog, std::optional<bool>(mode == DifficultyMode::APPRENTI)) << int(mode);
        ravenRun->Init();
        EXPECT_EQ(ravenRun->numberElementAppear, std::min(ravens[m], 5)) << int(mode);
    }
}

// With an interface scale of 2, the 150 by 100 entry must end as 300 by 200. A result of 600 by
// 400 would mean that both the difficulty and the helper's start had applied the scale.
TEST_F(DifficultyTablesTest, BarqueHelperSizeHoldsTheInterfaceScaleOnce) {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2.f;
    auto* ui = Make<InterfaceManager>("Interface");
    ui->canvas = Ref<Canvas>(canvas);
    auto* manager = Make<BarqueManagerStandIn>("Manager");
    auto* raven = Make<Target>("Raven");
    auto* helper = Make<Helper>("Aid");
    raven->helper = Ref<Helper>(helper);
    manager->Targets({Ref<Component>(raven)});
    auto* difficulty = Make<BarqueDifficulty>("Difficulty");
    difficulty->barqueManager = InterfaceRef<IRavenDialog>(manager);
    difficulty->sizePixelHelpers = {{150, 100}};
    difficulty->Init(DifficultyMode::APPRENTI);
    Step();  // the helper starts after the difficulty has sized it
    EXPECT_FLOAT_EQ(helper->widthPixel, 300.f);
    EXPECT_FLOAT_EQ(helper->heightPixel, 200.f);
}

TEST_F(DifficultyTablesTest, SequencerUsesAtMostItsElementsAndReportsTheLastAppearance) {
    StepRun* run = Sequencer("Ravens", 5);
    run->numberElementAppear = 8;
    int allAppeared = 0;
    // Counts the event that marks the end of the whole sequence: it must fire once, after the last
    // element used.
    run->onAppearCall.AddListener([&] { ++allAppeared; });
    run->Init();
    EXPECT_EQ(run->numberElementAppear, 5);
    run->Call();
    for (int i = 0; i < 5; ++i) {
        // Each element has to be active before its own appearance is reported, which shows that
        // the one before it made the call. The counter stays at 0 through the first four
        // appearances and rises only with the fifth.
        EXPECT_EQ(allAppeared, 0) << i;
        EXPECT_TRUE(run->stepElements[size_t(i)]->gameObject()->activeSelf()) << i;
        run->stepElements[size_t(i)]->state->OnAppear();
    }
    EXPECT_EQ(allAppeared, 1);
    EXPECT_EQ(run->numberAppear, 5);
}

// An element may call its successor at several moments. The first one has both the appear flag
// from Sequencer and the disappear flag set here, so it calls the second twice.
TEST_F(DifficultyTablesTest, SequencerElementCallsTheNextAtEachChosenMoment) {
    StepRun* run = Sequencer("Steps", 2);
    StepElement* first = run->stepElements[0].Get();
    first->nextCallAfterDisappear = true;
    StepElement* second = run->stepElements[1].Get();
    second->animator = Ref<Animator>();  // without animator it follows its own call at once
    int secondCalls = 0;
    run->numberElementAppear = 2;
    run->Init();
    // Runs after the run's own Init and gives the second element a callback that does nothing.
    second->Init([] {});
    second->current_event.AddListener([&] { ++secondCalls; });
    run->Call();
    // Starting the run calls only the first element; the second waits for one of the chosen
    // moments.
    EXPECT_EQ(secondCalls, 0);
    first->state->OnAppear();
    first->state->EndDesappear();
    EXPECT_EQ(secondCalls, 2);
}

}  // namespace
}  // namespace veka::test
