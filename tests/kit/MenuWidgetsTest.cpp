/*
 * Exercises the menu widgets by wiring them in code as a scene would, then driving them through
 * their methods, button presses, simulated pointer input or frame steps. One fixture supplies the
 * helpers that make a named object with a widget on it, and the more specific fixtures add the
 * wiring for the pager, the paged text and the toggle group. Fields and references are filled
 * inside a build scope in most tests, and the widgets are used once they are wired. What the
 * widgets raise is recorded in strings, counters or lists, so that order and repetition can be
 * checked as well as the final state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ButtonGroup.h"
#include "kit/MultiPage.h"
#include "kit/OnOff.h"
#include "kit/ScrollbarIncrementer.h"
#include "kit/SwapColorToggle.h"
#include "kit/ToggleGroupCustom.h"
#include "kit/UIClick.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSimulator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

class MenuWidgets : public test::HeadlessFixture {
protected:
    // Creates an object with a RectTransform first and then the widget asked for, and returns the
    // widget. Its object is reached through gameObject(), which is how tests put a second
    // component beside it.
    template <class T>
    T* Make(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<RectTransform>();
        return go->AddComponent<T>();
    }
    // The image is both on the button's own object and its target graphic, so a test can look at
    // what the button does to its graphic, such as turning raycasts off.
    Button* MakeButton(const std::string& name) {
        auto* image = Make<Image>(name);
        auto* button = image->gameObject()->AddComponent<Button>();
        button->targetGraphic = Ref<Graphic>(image);
        return button;
    }
};

// ---------------------------------------------------------------- step pager

struct PagerCase {
    // The bar runs from 0 to 1 over the elements that do not fit, so one step is 1 / (elements -
    // visible): 8 elements with 4 visible give 0.25.
    float elements, visible;
    int increments;
    float expected;
    bool leftUsable;  // the "on toward 1" control
};

// Runs the pager test once for each PagerCase in the list below it.
class Pager : public MenuWidgets, public ::testing::WithParamInterface<PagerCase> {};

TEST_P(Pager, StepsByWholeElementsAndStopsAtTheEnd) {
    const PagerCase c = GetParam();
    ScrollbarIncrementer* pager = nullptr;
    {
        Scene::BuildScope scope;
        auto* bar = Make<Scrollbar>("Bar");
        // The pager shares the bar's object here, while the next test gives it an object of its
        // own.
        pager = bar->gameObject()->AddComponent<ScrollbarIncrementer>();
        pager->Target = bar;
        pager->rightButton = MakeButton("Right");
        pager->leftButton = MakeButton("Left");
        pager->nbElement = c.elements;
        pager->nbElementVisible = c.visible;
    }
    // The step is worked out from the two counts set above, not set by the test.
    EXPECT_FLOAT_EQ(pager->StepSize, 1.f / (c.elements - c.visible));
    for (int i = 0; i < c.increments; ++i) pager->Increment();
    // A tolerance is needed because a third has no exact float value.
    EXPECT_NEAR(pager->Target->value(), c.expected, 1e-6f);
    EXPECT_EQ(pager->leftButton->interactable(), c.leftUsable);
    // Each case steps at least once, so the bar has left 0 and the control that leads back must be
    // usable.
    EXPECT_TRUE(pager->rightButton->interactable());
}

// With 8 and 4, three steps reach 0.75, four reach 1, and six would be 1.5 but stay at 1. With 7
// and 4 the step is a third, so the third step must count as the end and switch the left control
// off.
INSTANTIATE_TEST_SUITE_P(Cases, Pager,
                         ::testing::Values(PagerCase{8, 4, 1, 0.25f, true}, PagerCase{8, 4, 3, 0.75f, true},
                                           PagerCase{8, 4, 4, 1.f, false}, PagerCase{8, 4, 6, 1.f, false},
                                           // Thirds: float sums must still land on every element.
                                           PagerCase{7, 4, 2, 2.f / 3.f, true}, PagerCase{7, 4, 3, 1.f, false}));

// The pager has its own object, so that it still gets its frames after the bar's object is
// switched off.
TEST_F(MenuWidgets, PagerComesBackToZeroAndFollowsTheBarEveryFrame) {
    ScrollbarIncrementer* pager = nullptr;
    Scrollbar* bar = nullptr;
    {
        Scene::BuildScope scope;
        bar = Make<Scrollbar>("Bar");
        pager = Make<ScrollbarIncrementer>("Pager");
        pager->Target = bar;
        pager->rightButton = MakeButton("Right");
        pager->leftButton = MakeButton("Left");
        pager->nbElement = 8;
        pager->nbElementVisible = 4;
    }
    // Two steps of 0.25 lead from 0.5 exactly to 0.
    bar->SetValue(0.5f);
    pager->Decrement();
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    pager->Decrement();
    EXPECT_FLOAT_EQ(bar->value(), 0.f);
    // The control is already off right after the call, before a frame has passed.
    EXPECT_FALSE(pager->rightButton->interactable());

    Step();
    EXPECT_FALSE(pager->rightButton->interactable());
    EXPECT_TRUE(pager->leftButton->interactable());
    // Once the bar is hidden, the next frame switches both controls off, including the left one
    // that was usable a moment ago.
    bar->gameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(pager->rightButton->interactable());
    EXPECT_FALSE(pager->leftButton->interactable());
}

TEST_F(MenuWidgets, PagerWithEveryElementVisibleSwitchesItsControlsOffAndNeverStepsToNaN) {
    Scene::BuildScope scope;
    auto* bar = Make<Scrollbar>("Bar");
    auto* pager = Make<ScrollbarIncrementer>("Pager");
    pager->Target = bar;
    pager->rightButton = MakeButton("Right");
    pager->leftButton = MakeButton("Left");
    // The visible count is set first because NbElement is expected to bring the controls up to
    // date at once, from both counts.
    pager->nbElementVisible = 4;
    pager->NbElement(4);
    EXPECT_FALSE(pager->rightButton->interactable());
    EXPECT_FALSE(pager->leftButton->interactable());
    // Elements minus visible is 0 here, so a plain division would give no finite step. The step is
    // asked for again and then used, and the bar has to stay at exactly 0.
    pager->StepSize = pager->GetStepSize();
    pager->Increment();
    EXPECT_EQ(bar->value(), 0.f);
}

TEST_F(MenuWidgets, PagerWithoutATargetSaysSoAndChangesNothing) {
    auto* pager = Make<ScrollbarIncrementer>("Pager");
    pager->Increment();
    pager->Decrement();
    // One message for each of the two calls.
    EXPECT_EQ(log->Count("Setup ScrollbarIncrementer first!"), 2u);
}

// ---------------------------------------------------------------- paged text

struct PagedText {
    MultiPage* pages;
    Text* text;
    Button* previous;
    Button* next;
};

class Paged : public MenuWidgets {
protected:
    // Puts the text and the pager of pages on the same object and connects both buttons. No pages
    // are set, so each test starts by giving its own.
    PagedText Build() {
        Scene::BuildScope scope;
        PagedText p{};
        p.text = Make<Text>("Text");
        p.pages = p.text->gameObject()->AddComponent<MultiPage>();
        p.pages->_text = p.text;
        p.previous = MakeButton("Previous");
        p.next = MakeButton("Next");
        p.pages->_button_previous = p.previous;
        p.pages->_button_next = p.next;
        return p;
    }
};

TEST_F(Paged, OnePageShowsNoControls) {
    PagedText p = Build();
    p.pages->Pages(MultiPage::Split("Only page"));
    EXPECT_EQ(p.text->text, "Only page");
    // With a single page the buttons' objects are switched off altogether, unlike a control at the
    // end of several pages, which stays visible but cannot be used.
    EXPECT_FALSE(p.previous->gameObject()->activeSelf());
    EXPECT_FALSE(p.next->gameObject()->activeSelf());
}

TEST_F(Paged, ThreePagesEnableTheControlsThatLeadSomewhere) {
    PagedText p = Build();
    p.pages->Pages(MultiPage::Split("One[+]Two[+]Three"));
    ASSERT_EQ(p.pages->Pages().size(), 3u);
    EXPECT_EQ(p.text->text, "One");
    EXPECT_TRUE(p.previous->gameObject()->activeSelf());
    EXPECT_FALSE(p.previous->interactable());
    // A control that leads nowhere also stops catching pointer rays.
    EXPECT_FALSE(p.previous->targetGraphic->raycastTarget);
    EXPECT_TRUE(p.next->interactable());

    p.pages->Next();
    EXPECT_EQ(p.text->text, "Two");
    EXPECT_TRUE(p.previous->interactable());
    EXPECT_TRUE(p.next->interactable());
    p.pages->Next();
    EXPECT_EQ(p.text->text, "Three");
    EXPECT_FALSE(p.next->interactable());
    // The Next control is disabled on the last page, yet calling Next from code goes on to the
    // first.
    p.pages->Next();  // wraps
    EXPECT_EQ(p.text->text, "One");
    p.pages->Previous();  // wraps back
    EXPECT_EQ(p.text->text, "Three");
    // An index past the end opens the first page. It is neither held at the last page nor wrapped
    // by remainder, since 7 modulo 3 would be 1, which is "Two".
    p.pages->GoTo(7);
    EXPECT_EQ(p.text->text, "One");
    p.pages->GoTo(1);
    EXPECT_EQ(p.text->text, "Two");
}

TEST_F(Paged, SplitKeepsEmptyPagesAndTextWithoutSeparator) {
    // Empty text still gives one page, an empty one, so a caller has a page to show.
    EXPECT_EQ(MultiPage::Split(""), std::vector<std::string>{""});
    EXPECT_EQ(MultiPage::Split("a[+][+]b"), (std::vector<std::string>{"a", "", "b"}));
}

// ---------------------------------------------------------------- button cycle

TEST_F(MenuWidgets, ButtonCycleShowsOneButtonAndRunsTheCurrentOnesActionsOnce) {
    ButtonGroup* group = nullptr;
    {
        Scene::BuildScope scope;
        group = Make<ButtonGroup>("Group");
        for (const char* name : {"A", "B", "C"}) group->_buttons.push_back(MakeButton(name));
    }
    Button* a = group->_buttons[0].Get();
    Button* c = group->_buttons[2].Get();
    // The cycle starts with A as the only active button.
    for (auto& b : group->_buttons) b->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    // Each button's click moves the cycle on, as the scene data wires it.
    int aClicks = 0;
    // The group's own listener is added before the counter, so pressing A moves the cycle on and
    // then counts.
    for (auto& b : group->_buttons) b->onClick.AddListener([group] { group->SetNextButton(); });
    a->onClick.AddListener([&aClicks] { ++aClicks; });

    a->Press();
    EXPECT_EQ(group->CurrentID(), 1);
    // From index 1 to 2, and then round to 0.
    group->SetNextButton();
    group->SetNextButton();
    EXPECT_EQ(group->CurrentID(), 0);  // after the last comes the first

    group->SetButtonWithClick(2);
    EXPECT_EQ(aClicks, 2);  // A's actions ran, its SetNextButton did nothing
    EXPECT_EQ(group->CurrentID(), 2);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(group->useListener);
    // The current button is C at this point, so its actions run and not A's, which is why the
    // count of A's clicks is still 2 below.
    group->SetButtonWithClick(5);  // above the last means the first
    EXPECT_EQ(group->CurrentID(), 0);
    group->SetButtonWithClick(0);  // already current: nothing
    EXPECT_EQ(aClicks, 2);
}

// ---------------------------------------------------------------- toggle group

class Toggles : public MenuWidgets {
protected:
    // Three toggles with the first one on. The toggles and events are all in place before
    // BindToggles connects them.
    void SetUp() override {
        Scene::BuildScope scope;
        group = Make<ToggleGroupCustom>("Group");
        for (int i = 0; i < 3; ++i) {
            auto* t = Make<Toggle>("Toggle" + std::to_string(i));
            // Sets the starting state without raising a change.
            t->SetIsOnWithoutNotify(i == 0);
            group->_toggles.push_back(t);
        }
        group->_eventsOnClick.resize(2);  // the third toggle has no event of its own
        // The index is captured by value because the loop variable is gone by the time the event
        // is raised.
        for (int i = 0; i < 2; ++i) group->_eventsOnClick[size_t(i)].AddListener([this, i] { raised.push_back(i); });
        group->_eventsCommon.AddListener([this] { raised.push_back(-1); });
        group->BindToggles();
    }
    Toggle* T(int i) const { return group->_toggles[size_t(i)].Get(); }

    ToggleGroupCustom* group = nullptr;
    // What was raised, in order: a toggle's index for its own event and -1 for the common one.
    std::vector<int> raised;
};

// The group always keeps one toggle on, so tapping the chosen one changes nothing, and no event
// may tell of the brief switch off and on.
TEST_F(Toggles, SwitchingTheChosenToggleOffSwitchesItBackOnSilently) {
    T(0)->SetIsOn(false);
    EXPECT_TRUE(T(0)->isOn());
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(group->CurrentIdToggle(), 0);
}

TEST_F(Toggles, ChoosingAnotherSwitchesThePreviousOffAndRaisesItsEventThenTheCommonOne) {
    T(1)->SetIsOn(true);
    EXPECT_FALSE(T(0)->isOn());
    EXPECT_EQ(group->CurrentIdToggle(), 1);
    EXPECT_EQ(raised, (std::vector<int>{1, -1}));
    raised.clear();
    T(2)->SetIsOn(true);  // no event of its own
    EXPECT_EQ(raised, std::vector<int>{-1});
    EXPECT_FALSE(T(1)->isOn());
}

TEST_F(Toggles, ChoosingFromCodeLeavesOneToggleOnAndIgnoresBadIndices) {
    // Choosing from code raises the same events as switching the toggle on directly.
    group->SelectToggleWithClick(1);
    EXPECT_TRUE(T(1)->isOn());
    EXPECT_FALSE(T(0)->isOn());
    EXPECT_EQ(raised, (std::vector<int>{1, -1}));
    // Indices above and below the range leave the choice as it is and raise nothing, so the two
    // entries from the first choice are still all there is.
    group->SelectToggleWithClick(9);
    group->SelectToggle(-1);
    EXPECT_EQ(group->CurrentIdToggle(), 1);
    EXPECT_EQ(raised.size(), 2u);
}

// ---------------------------------------------------------------- on/off, pointer relay, colour swap

TEST_F(MenuWidgets, OnOffSplitsTheValue) {
    auto* onOff = Make<OnOff>("OnOff");
    std::string seen;
    onOff->isOn.AddListener([&] { seen += "on "; });
    onOff->isOff.AddListener([&] { seen += "off "; });
    onOff->SwitchValue(true);
    onOff->SwitchValue(false);
    EXPECT_EQ(seen, "on off ");
}

TEST_F(MenuWidgets, PointerRelayRaisesDownUpEnterExitButNothingForTheClick) {
    auto& sim = InputSimulator::Install(*engine);
    EventSystem::Install(*engine);
    UIClick* relay = nullptr;
    {
        Scene::BuildScope scope;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        auto* image = Make<Image>("Pad", canvas->transform());
        // The pad is 200 units wide and high, so the point (10, 10) used below lies well outside
        // it while the centre lies inside.
        image->rectTransform()->sizeDelta = {200, 200};
        relay = image->gameObject()->AddComponent<UIClick>();
    }
    std::string seen;
    relay->_eventDown.AddListener([&] { seen += "down "; });
    relay->_eventUp.AddListener([&] { seen += "up "; });
    relay->_eventPointerEnter.AddListener([&] { seen += "enter "; });
    relay->_eventPointerExit.AddListener([&] { seen += "exit "; });
    const Vector2 centre{960, 540};
    // The pointer goes down on the pad and is released away from it. The pad must still hear of
    // the release, as well as of the pointer leaving.
    sim.Press(0, centre);
    sim.Move(0, {10, 10});
    sim.Release(0, {10, 10});
    StepFrames(4);
    // Each event is looked for on its own, so the order in which they come is not fixed by this
    // test.
    EXPECT_NE(seen.find("down"), std::string::npos) << seen;
    EXPECT_NE(seen.find("enter"), std::string::npos) << seen;
    EXPECT_NE(seen.find("exit"), std::string::npos) << seen;
    EXPECT_NE(seen.find("up"), std::string::npos) << seen;
    EXPECT_EQ(log->Count("Down"), 1u);
}

// One list of colours serves both kinds: the pictures take the first entries and the texts
// continue after them. With two pictures, the only text takes index 2, which is blue when on.
TEST_F(MenuWidgets, ColourSwapGivesPicturesThenTextsTheirColours) {
    SwapColorToggle* swap = nullptr;
    {
        Scene::BuildScope scope;
        swap = Make<SwapColorToggle>("Swap");
        swap->_images = {Make<Image>("A"), Make<Image>("B")};
        swap->_texts = {Make<Text>("T")};
        swap->_color_On = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}};
        swap->_color_Off = {Color{0.1f, 0.1f, 0.1f, 1}, Color{0.2f, 0.2f, 0.2f, 1}};  // one short
        swap->_setOnStart = true;
    }
    // Since _setOnStart is true, the first frame applies the "on" colours without a call.
    Step();
    EXPECT_EQ(swap->_images[1]->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(swap->_texts[0]->color, (Color{0, 0, 1, 1}));
    swap->toggleButton();
    EXPECT_FALSE(swap->isOn());
    EXPECT_EQ(swap->_images[0]->color, (Color{0.1f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(swap->_texts[0]->color, (Color{0, 0, 1, 1}));  // no third "off" colour: the text keeps its own
    swap->setValueButton(true);
    EXPECT_EQ(swap->_images[0]->color, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace veka
