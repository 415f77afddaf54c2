/*
 * Exercises the UI widgets under a headless engine: layout, alpha, hit testing, pointer input,
 * animation and localised text. The fixture installs the input simulator and event system and
 * builds one root canvas, from which the tests hang their elements. Layout tests change a property
 * and compare screen rectangles directly, while pointer tests queue simulated events and must step
 * frames before reading a widget. Positions such as (960, 540) take the screen to be 1920 by 1080,
 * so a test that changes the resolution works out its own numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSimulator.h"
#include "platform/render/Screen.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

// gtest makes a new fixture object for each test, so canvas, scaler and simulator are set up
// afresh and changes to them need no undoing through these pointers.
class WidgetTest : public test::HeadlessFixture {
protected:
    void SetUp() override {
        sim = &InputSimulator::Install(*engine);
        EventSystem::Install(*engine);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        scaler = canvasObject->AddComponent<CanvasScaler>();
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<GraphicRaycaster>();
    }

    // A centred element of `size` canvas units at `offset` from the parent's centre.
    template <class T = Image>
    T* Element(const char* name, Vector2 size, Vector2 offset = {0, 0}, Transform* parent = nullptr) {
        // A null parent means the canvas, not the scene root. A test that wants an element outside
        // the canvas has to detach it afterwards.
        GameObject* go = GameObject::Create(name, parent ? parent : canvasObject->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->anchoredPosition = offset;
        return go->AddComponent<T>();
    }
    // Queues a press at `down` and a release at `up`, with a move between them when the points
    // differ. That is at most three events, and the four frames stepped afterwards give them time
    // to reach the widgets before the caller checks its counters.
    void Click(Vector2 down, Vector2 up) {
        sim->Press(0, down);
        if (up != down) sim->Move(0, up);
        sim->Release(0, up);
        StepFrames(4);
    }

    // Raw pointers filled in by SetUp; the fixture does not delete what they point to.
    InputSimulator* sim = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

// The expected factors follow from a 1920 by 1080 reference. Match 0 uses the width ratio, match 1
// the height ratio, and 0.5 their geometric mean: for 2048 by 1536 the ratios are about 1.067 and
// 1.422, giving about 1.232.
TEST_F(WidgetTest, CanvasScalerFollowsTheScreenAndTheMatch) {
    struct Case {
        int w, h;
        float match, expected;
    };
    const Case cases[] = {
        {1920, 1080, 0.f, 1.f},    {960, 540, 0.5f, 0.5f},   {3840, 2160, 1.f, 2.f},
        {2048, 1536, 0.f, 2048.f / 1920.f}, {2048, 1536, 1.f, 1536.f / 1080.f},
        {2048, 1536, 0.5f, std::sqrt(2048.f / 1920.f * 1536.f / 1080.f)},
    };
    for (const Case& c : cases) {
        Screen::SetResolution(c.w, c.h);
        scaler->matchWidthOrHeight = c.match;
        // Read straight after the change with no frame stepped, so the factor has to be up to date
        // on demand.
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    }
    // In this mode the factor is the scaler's own number, whatever resolution the loop left
    // behind.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
}

TEST_F(WidgetTest, RectTransformPlacesByAnchorsPivotAndScale) {
    Screen::SetResolution(3840, 2160);  // two pixels per unit
    auto* panel = Element("Panel", {400, 200}, {100, 0});
    const ScreenRect p = panel->GetScreenRect();
    // The offset of 100 units is 200 pixels, putting the centre at (2120, 1080). The size of 400
    // by 200 units is 800 by 400 pixels, so the lower corner is (1720, 880).
    EXPECT_EQ(p, (ScreenRect{1920 + 200 - 400, 1080 - 200, 800, 400}));

    // Stretched to the top half of the panel, 10 units in from each side.
    auto* bar = Element("Bar", {-20, -20}, {0, 0}, panel->transform());
    auto* rt = bar->rectTransform();
    rt->anchorMin = {0, 0.5f};
    rt->anchorMax = {1, 1};
    // With stretched anchors sizeDelta is added to the anchored span. The width is 400 - 20 = 380
    // units and the height 100 - 20 = 80, or 760 by 160 pixels. The top half starts 200 pixels
    // above p.y because screen y grows upwards.
    EXPECT_EQ(bar->GetScreenRect(), (ScreenRect{p.x + 20, p.y + 200 + 20, 800 - 40, 200 - 40}));
    EXPECT_FLOAT_EQ(rt->rect().width, 380.f);

    // Asks for a final width rather than a sizeDelta, so the result is 100 even though the anchors
    // still span the panel's 400 units.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100.f);
    EXPECT_FLOAT_EQ(rt->rect().width, 100.f);

    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // Scaling works about the pivot, so the centre stays at (2120, 1080) while the size halves to
    // 400 by 200 pixels.
    EXPECT_EQ(panel->GetScreenRect(), (ScreenRect{1920 + 200 - 200, 1080 - 100, 400, 200}));
    EXPECT_EQ(panel->rectTransform()->GetScreenPosition(), Vector2(2120, 1080));

    // Placing on a screen point puts the pivot there under any anchors, pivot, parent scale and canvas scale.
    struct Case {
        Vector2 anchorMin, anchorMax, pivot;
        Transform* parent;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, canvasObject->transform()},
        {{0, 0}, {0, 0}, {0, 1}, canvasObject->transform()},
        {{1, 0.5f}, {1, 1}, {0.25f, 0.75f}, panel->transform()},  // stretched, in a half-scale parent
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, nullptr},       // outside any canvas
    };
    for (const Case& c : cases) {
        auto* marker = Element("Marker", {30, 50}, {7, 9}, c.parent)->rectTransform();
        // Element has put this marker under the canvas because its parent was null, so it is
        // detached here to cover the case with no canvas above it.
        if (!c.parent) marker->transform()->SetParent(nullptr, false);
        marker->anchorMin = c.anchorMin;
        marker->anchorMax = c.anchorMax;
        marker->pivot = c.pivot;
        // Set after the anchors and pivot, since the position has to be solved for the final
        // layout. The starting offset of (7, 9) must not show in the result.
        marker->SetScreenPosition({333, 1500});
        const ScreenRect r = marker->GetScreenRect();
        // Recomputes the pivot's screen point from the rectangle, independently of
        // GetScreenPosition, so that an error shared by the setter and getter would still show.
        EXPECT_NEAR(r.x + r.width * c.pivot.x, 333.f, 1e-3f);
        EXPECT_NEAR(r.y + r.height * c.pivot.y, 1500.f, 1e-3f);
        EXPECT_NEAR(marker->GetScreenPosition().x, 333.f, 1e-3f);
        EXPECT_NEAR(marker->GetScreenPosition().y, 1500.f, 1e-3f);
    }
    canvasObject->GetComponent<RectTransform>()->SetScreenPosition({5, 5});  // a root canvas spans the screen
    EXPECT_EQ(canvasObject->GetComponent<RectTransform>()->GetScreenRect(), (ScreenRect{0, 0, 3840, 2160}));
}

TEST_F(WidgetTest, GroupAlphaMultipliesDownUntilAGroupIgnoresItsParents) {
    auto* panel = Element("Panel", {400, 400});
    auto* icon = Element("Icon", {100, 100}, {0, 0}, panel->transform());
    icon->color.a = 0.5f;
    auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    auto* inner = icon->gameObject()->AddComponent<CanvasGroup>();
    inner->SetAlpha(0.8f);
    // Three factors multiply: the icon's own 0.5, the inner group's 0.8 and the outer group's 0.5,
    // giving 0.2.
    EXPECT_FLOAT_EQ(icon->renderColor().a, 0.5f * 0.8f * 0.5f);
    // Cuts off the outer group but keeps the inner one and the icon's colour: 0.5 * 0.8 = 0.4.
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(icon->renderColor().a, 0.5f * 0.8f);
    outer->SetAlpha(3.f);
    EXPECT_FLOAT_EQ(outer->alpha(), 1.f);
}

// Both images cover the centre, with the front one on top. Each way of hiding the front is undone
// before the next is tried, so a hit on the back has a single cause; the last steps then hide
// both.
TEST_F(WidgetTest, RaycastSkipsWhatGroupsInactiveObjectsAndNonTargetsHide) {
    auto* back = Element("Back", {600, 600});
    auto* front = Element("Front", {200, 200});
    const Vector2 centre(960, 540);
    EXPECT_EQ(GraphicRaycaster::TopmostAt(centre), front->gameObject());  // the later sibling is on top

    front->raycastTarget = false;
    EXPECT_EQ(GraphicRaycaster::TopmostAt(centre), back->gameObject());
    front->raycastTarget = true;

    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(GraphicRaycaster::TopmostAt(centre), back->gameObject());
    group->blocksRaycasts = true;

    front->gameObject()->SetActive(false);
    EXPECT_EQ(GraphicRaycaster::TopmostAt(centre), back->gameObject());
    back->SetEnabled(false);
    EXPECT_EQ(GraphicRaycaster::TopmostAt(centre), nullptr);
    EXPECT_EQ(GraphicRaycaster::TopmostAt({10, 10}), nullptr);
}

TEST_F(WidgetTest, AClickNeedsDownAndUpOnTheSameInteractableButton) {
    auto* button = Element<Button>("Play", {200, 100});
    Element("Label", {200, 100}, {0, 0}, button->transform());  // a child image takes the hit for its button
    // Element gives the button no image, so one is added as its own graphic.
    button->gameObject()->AddComponent<Image>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Click({960, 540}, {960, 540});
    EXPECT_EQ(clicks, 1);
    Click({960, 540}, {1500, 540});  // slid off before lifting
    EXPECT_EQ(clicks, 1);
    // The button spans x from 860 to 1060, so a press at 1500 starts outside it. Lifting over the
    // button is not enough to count as a click.
    Click({1500, 540}, {960, 540});  // slid on
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Click({960, 540}, {960, 540});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    // The group sits on the canvas, above the button, so this checks that a parent's interactable
    // flag reaches down to it while the button's own flag is on.
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->interactable = false;
    Click({960, 540}, {960, 540});
    EXPECT_EQ(clicks, 1);
    // Restored so that the disabled raycaster alone accounts for the next missing click.
    group->interactable = true;
    canvasObject->GetComponent<GraphicRaycaster>()->SetEnabled(false);  // the interface's input switched off
    Click({960, 540}, {960, 540});
    EXPECT_EQ(clicks, 1);
}

// A touchpad tap or a quick click: the window delivers press and release (and moves) in one frame.
TEST_F(WidgetTest, PressAndReleaseWithinOneFrameClickInOrder) {
    auto* button = Element<Button>("Play", {200, 100});
    button->gameObject()->AddComponent<Image>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    const Vector2 on(960, 540), off(1500, 540);
    struct Case {
        const char* name;
        std::function<void()> script;
        int clicks;
    };
    const Case cases[] = {
        {"press and release", [&] { sim->Press(0, on), sim->SameFrame(), sim->Release(0, on); }, 1},
        {"press, slide off and release",
         [&] { sim->Press(0, on), sim->SameFrame(), sim->Move(0, off), sim->SameFrame(), sim->Release(0, off); }, 0},
        {"a release and the next press in one frame",
         [&] { sim->Press(0, on), sim->Release(0, on), sim->SameFrame(), sim->Press(0, on), sim->Release(0, on); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        c.script();
        StepFrames(4);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(button->isPressed());  // not left darkened
    }
}

TEST_F(WidgetTest, ButtonAnimationTransitionFiresPressedOnItsAnimator) {
    // SetUp does not install the animation system, so a test that needs animators to advance has
    // to do it before stepping frames.
    AnimationSystem::Install(*engine);
    auto* button = Element<Button>("Play", {200, 100});
    button->gameObject()->AddComponent<Image>();
    button->transition = Selectable::Transition::Animation;
    auto* animator = button->gameObject()->AddComponent<Animator>();
    animator->SetController("SampleButton");
    sim->Press(0, {960, 540});
    // The state is read only after a few frames, as the press has to reach the button and the
    // trigger then has to move the animator on.
    StepFrames(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pressed"));
    sim->Release(0, {960, 540});
    StepFrames(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(WidgetTest, FillAmountClampsAndShapesTheFilledRect) {
    auto* gauge = Element("Gauge", {200, 100});
    const struct {
        float in, out;
    } cases[] = {{-0.5f, 0.f}, {0.3f, 0.3f}, {1.7f, 1.f}, {NAN, 0.f}};
    for (const auto& c : cases) {
        gauge->SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(gauge->fillAmount(), c.out) << c.in;
    }
    gauge->type = Image::Type::Filled;
    gauge->fillMethod = Image::FillMethod::Horizontal;
    gauge->fillOrigin = Image::kOriginRight;
    gauge->SetFillAmount(0.25f);
    // The gauge covers x from 860 to 1060. A quarter of 200 is 50 pixels, and filling from the
    // right leaves the first 150 empty, so the filled part starts at 1010.
    EXPECT_EQ(gauge->GetFilledRect(), (ScreenRect{860 + 150, 490, 50, 100}));
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    Toggle* a = Element<Toggle>("A", {10, 10});
    Toggle* b = Element<Toggle>("B", {10, 10});
    // Turned off before joining, so the group starts with A as its one toggle on. WithoutNotify
    // changes the state without calling listeners.
    b->SetIsOnWithoutNotify(false);
    a->SetGroup(group);
    b->SetGroup(group);
    int changes = 0;
    a->onValueChanged.AddListener([&](bool) { ++changes; });
    // Turning B on makes the group turn A off, and A's listener hears of it once.
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(changes, 1);
    b->SetIsOn(false);  // the only one on stays on
    EXPECT_TRUE(b->isOn());
    // Lifts the rule that one toggle stays on, so the same call that was refused above now leaves
    // the group with none.
    group->allowSwitchOff = true;
    b->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, ScrollbarClampsSnapsAndFollowsADrag) {
    auto* bar = Element<Scrollbar>("Bar", {1000, 50});
    bar->gameObject()->AddComponent<Image>();
    bar->SetSize(0.2f);
    // Starts outside the 0 to 1 range, so a listener that was not called cannot pass for one that
    // was.
    float last = -1;
    bar->onValueChanged.AddListener([&](float v) { last = v; });
    bar->SetValue(2.f);
    EXPECT_FLOAT_EQ(bar->value(), 1.f);
    EXPECT_FLOAT_EQ(last, 1.f);
    bar->SetNumberOfSteps(5);
    // Five steps give the stops 0, 0.25, 0.5, 0.75 and 1. 0.3 * 4 = 1.2 rounds to 1, which is the
    // stop at 0.25.
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    // Zero steps turns snapping off, so the pointer position maps to a continuous value.
    bar->SetNumberOfSteps(0);
    sim->Press(0, {960, 540});  // the middle of the bar
    StepFrames(2);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
}

TEST_F(WidgetTest, LocalisedTextRebuildsWithParametersAndLanguage) {
    // The language tables are static state shared between tests, so they are cleared before
    // loading and again at the end.
    Localization::Clear();
    Localization::LoadLanguage("en", R"({"Resultat/Points": "{[Points]} points"})", "en");
    Localization::LoadLanguage("fr", R"({"Resultat/Points": "{[Points]} pts"})", "fr");
    Localization::SetCurrentLanguage("en");
    auto* label = Element<Text>("Score", {200, 50});
    // Filled in before SetTerm, so the first build of the text already finds the parameter.
    label->params["Points"] = "12";
    label->SetTerm("Resultat/Points");
    EXPECT_EQ(label->text, "12 points");
    label->SetParameterValue("Points", "40");
    EXPECT_EQ(label->text, "40 points");
    // The label is not touched here: the switch itself rebuilds it, keeping the current parameter
    // of 40.
    Localization::SetCurrentLanguage("fr");
    EXPECT_EQ(label->text, "40 pts");
    Localization::Clear();
}

}  // namespace
}  // namespace veka
