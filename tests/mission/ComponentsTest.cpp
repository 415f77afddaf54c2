/*
 * Checks the parts of a mission screen one at a time: clock, remarks, tutorial, gauge and counter.
 * Most cases build a bare component in the menu scene, set its fields, run a frame so that it
 * starts, then call it and read back its labels and values. The cases about remarks during play
 * call StartPlay instead, which replaces the menu scene with the practice room and fills
 * `gameplay`. Time scale, screen size, touch flag and language are static and outlive the objects
 * of a case, so the order in which they are set matters.
 */
#include <vector>

#include "mission/CounterInterfaceFilled.h"
#include "mission/InterfaceManager.h"
#include "mission/JaugeManager.h"
#include "mission/MissionFixture.h"
#include "mission/RoueCommentary.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace veka::test {
namespace {

// Each case starts in the menu scene, whose builder creates nothing, so a component made here
// meets no other object unless the case adds one or loads the room.
class ComponentsTest : public MissionFixture {
protected:
    ComponentsTest() { engine->scenes().LoadScene(kMenuScene); }

    // Gives the component a new object of its own. Whatever must sit beside it, such as a Text or
    // an Image, is added afterwards through gameObject().
    template <class T>
    T* Make(const std::string& name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
    Text* MakeText() { return Make<Text>("Label"); }
    // Fills the fields before the frame is run, because a component starts at the next frame and
    // must find its start time, direction and label by then. On return the label is already
    // written: 60 s reads "01 : 00" before Play is called.
    Chronometer* MakeClock(float seconds, bool down) {
        auto* clock = Make<Chronometer>("Clock");
        clock->_time = seconds;
        clock->decremental = down;
        clock->chronoText = Ref<Text>(clock->gameObject()->AddComponent<Text>());
        Step();
        return clock;
    }
};

TEST_F(ComponentsTest, ClockLabelFormat) {
    // Minutes are cut to whole ones and the seconds are rounded on their own, with no carry
    // between them. So 125.2 s gives 2 minutes and 5.2, shown as 05, while 59.6 s gives 0 minutes
    // and 60 seconds.
    const std::vector<std::pair<float, const char*>> labels = {
        {0.f, "00 : 00"}, {60.f, "01 : 00"}, {125.2f, "02 : 05"}, {59.6f, "00 : 60"}, {3599.f, "59 : 59"}};
    for (const auto& [seconds, text] : labels) EXPECT_EQ(Chronometer::FormatTime(seconds), text) << seconds;
}

TEST_F(ComponentsTest, CountDownEndsOnce) {
    Chronometer* clock = MakeClock(60.f, true);
    EXPECT_EQ(clock->chronoText->text, "01 : 00");
    int ends = 0;
    clock->onEnd.AddListener([&] { ++ends; });
    clock->Play();
    RunFor(30.f);
    Time::timeScale = 0.f;
    RunFor(10.f);  // paused: the clock does not move
    EXPECT_NEAR(clock->CurrentTime(), 30.f, 0.05f);
    Time::timeScale = 1.f;
    // About 30 s are left, so the clock reaches zero with roughly a second of frames still to run.
    // A clock that went on signalling at zero would push `ends` above 1 in that second.
    RunFor(31.f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(clock->chronoText->text, "00 : 00");
    EXPECT_FALSE(clock->isPlaying());
}

TEST_F(ComponentsTest, BonusesMoveTheTimeLeft) {
    Chronometer* down = MakeClock(60.f, true);
    down->CurrentTime(3.f);
    down->AddTime(5.f);
    EXPECT_FLOAT_EQ(down->CurrentTime(), 8.f);
    // A bonus is not capped at the start time: 58 + 5 gives 63 on a clock of 60.
    down->CurrentTime(58.f);
    down->AddTime(5.f);
    EXPECT_FLOAT_EQ(down->CurrentTime(), 63.f);
    // RealCurrentTime is the time used, that is the start time less the time left: 60 - 63 = -3.
    // It goes below zero when bonuses exceed the time spent.
    EXPECT_FLOAT_EQ(down->RealCurrentTime(), -3.f);

    // On a clock that counts up, the reading is the time used, so a bonus lowers it. It stops at
    // zero: 4 - 10 gives 0, not -6.
    Chronometer* up = MakeClock(60.f, false);
    up->CurrentTime(4.f);
    up->AddTime(10.f);
    EXPECT_FLOAT_EQ(up->CurrentTime(), 0.f);
    EXPECT_EQ(up->label(), "00 : 00");
}

TEST_F(ComponentsTest, StopKeepsOrRewinds) {
    Chronometer* clock = MakeClock(60.f, true);
    clock->Play();
    RunFor(10.f);
    clock->Stop();
    const float kept = clock->CurrentTime();
    EXPECT_NEAR(kept, 50.f, 0.05f);
    // Restart goes on from the reading that Stop kept, not from the start time: about 50 becomes
    // 49 after one second.
    clock->Restart();
    RunFor(1.f);
    EXPECT_NEAR(clock->CurrentTime(), kept - 1.f, 0.05f);
    // With this flag Stop itself puts the clock back to its start time of 60, with no frame in
    // between.
    clock->resetOnStop = true;
    clock->Stop();
    EXPECT_FLOAT_EQ(clock->CurrentTime(), 60.f);
}

TEST_F(ComponentsTest, CommentaryKeepsAwayFromTheSides) {
    Screen::SetResolution(1080, 1920);
    // The margin is 300 pixels on each side, so on a width of 1080 x stays between 300 and 780.
    // Height has no such margin: y may reach the full 1920.
    EXPECT_EQ(Commentary::ClampPosition({50, 0}, 1.f), Vector2(300, 0));
    EXPECT_EQ(Commentary::ClampPosition({1000, 0}, 1.f), Vector2(780, 0));
    EXPECT_EQ(Commentary::ClampPosition({540, 5000}, 1.f), Vector2(540, 1920));
    // The clamp works in screen pixels and the division by the scale comes last: x goes from 50 to
    // 300, then 300 / 2 = 150, and y is 100 / 2 = 50. Dividing first would give another x.
    EXPECT_EQ(Commentary::ClampPosition({50, 100}, 2.f), Vector2(150, 50));
    Screen::SetResolution(500, 400);  // a window narrower than both margins: centred
    // The two limits would cross here, 300 on the left against 500 - 300 = 200 on the right, so x
    // takes the middle, 500 / 2 = 250.
    EXPECT_EQ(Commentary::ClampPosition({50, 100}, 1.f), Vector2(250, 100));
}

TEST_F(ComponentsTest, HitRemarkIsPlacedAtTheHitsScreenX) {
    StartPlay();
    // The range's camera when the room has one, else a camera of the test's.
    Camera* camera = Camera::main();
    if (!camera) {
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->isMainCamera = true;
        camera->orthographic = true;
        camera->transform()->SetPosition(Vector3(0, 0, -10));
    }
    // Ten units ahead of the camera and two to its right, so the point projects to the right of
    // the middle. The check on 960 below makes sure of that, since a centred point could not show
    // whether the remark follows the hit.
    const Vector3 hit = camera->transform()->position() + camera->transform()->forward() * 10.f +
                        camera->transform()->right() * 2.f;
    const float screenX = camera->WorldToScreenPoint(hit).x;
    ASSERT_GT(screenX, 960.f);
    const float s = InterfaceManager::Instance()->GetRealScaleFactore();
    gameplay->GoodHit(hit);
    Commentary* commentary = gameplay->_commentary.Get();
    // The remark takes its x from the hit, turned from pixels into canvas units by the interface
    // scale, and leaves the hit's height out: y stays 0.
    EXPECT_NEAR(commentary->_commentaryTransform->anchoredPosition.x, screenX / s, 1e-3f);
    EXPECT_EQ(commentary->_commentaryTransform->anchoredPosition.y, 0.f);
    EXPECT_EQ(commentary->commentaryText->text, Localization::GetTranslation("Resultat/VERYGOOD_commentary"));
    EXPECT_TRUE(log->Contains("GoodHit"));
    // The cast gives the null a type, so that the overload taking a transform is called. The
    // remark on screen must remain the one of the hit before it.
    gameplay->MinorMissed(static_cast<Transform*>(nullptr));  // no transform: no remark, the penalty still applies
    EXPECT_EQ(commentary->commentaryText->text, Localization::GetTranslation("Resultat/VERYGOOD_commentary"));
    EXPECT_EQ(log->Count("MinorMissed"), 1u);
}

TEST_F(ComponentsTest, RemarkHidesAfterItsRealTime) {
    StartPlay();
    Commentary* commentary = gameplay->_commentary.Get();
    int gone = 0;
    commentary->_onDisappear.AddListener([&] { ++gone; });
    commentary->Display("Hi", Vector2(500, 0), 1.f);
    Time::timeScale = 0.f;  // the wait ignores pause
    RunFor(0.9f);
    EXPECT_EQ(gone, 0);
    // 0.9 + 0.2 s passes the display time of 1 s while the time scale is still zero.
    RunFor(0.2f);
    EXPECT_EQ(gone, 1);
    EXPECT_TRUE(log->Contains("DISAP"));
    // A display time of 0 sets no end: after 5 s the count of disappearances has not moved.
    commentary->Display("Stays", Vector2(500, 0), 0.f);
    RunFor(5.f);
    EXPECT_EQ(gone, 1);
    Time::timeScale = 1.f;
}

TEST_F(ComponentsTest, BonusBoxClosesAtTheNextRemark) {
    StartPlay();
    Commentary* commentary = gameplay->_commentary.Get();
    GameObject* box = commentary->_commentaryBonusTransform->gameObject();
    gameplay->BonusTime(5.f);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(commentary->bonusText->text, "5");
    EXPECT_FLOAT_EQ(commentary->bonusTime(), 5.f);
    gameplay->BonusTime(2.5f);  // its display runs the first remark's pending action
    // The label is written with the sum, 5 + 2.5, before the pending action hides the box and sets
    // the sum back to 0. In the other order it would read 2.5.
    EXPECT_EQ(commentary->bonusText->text, "7.5");
    EXPECT_FALSE(box->activeSelf());
    EXPECT_FLOAT_EQ(commentary->bonusTime(), 0.f);
    // One action is left waiting for the next remark, so they do not pile up from one bonus to the
    // next.
    EXPECT_EQ(commentary->_onAppear.RuntimeListenerCount(), 1u);
}

TEST_F(ComponentsTest, RoueCommentaryCycles) {
    // Remarks under a canvas of scale 2, centred in it: each lands on the hit's screen point plus the offset.
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    // A constant pixel size keeps the scale at 2 whatever the screen resolution, which the
    // positions checked at the end rely on.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2.f;
    auto* roue = Make<RoueCommentary>("Roue");
    roue->offset = Vector2(10, 20);
    for (int i = 0; i < 3; ++i) {
        GameObject* remark = GameObject::Create("Remark", canvasObject->transform());
        remark->AddComponent<RectTransform>();
        roue->commentaries.push_back(Ref<GameObject>(remark));
    }
    // The remarks are in the list before this frame, in which the component starts and hides them.
    Step();
    for (const auto& r : roue->commentaries) EXPECT_FALSE(r->activeSelf());
    Transform* at = GameObject::Create("Hit")->transform();
    at->SetPosition(Vector3(700, 300, 0));  // no main camera: the position is the screen point
    std::vector<int> used;
    for (int i = 0; i < 4; ++i) {
        // current_id can stand at 3, one past the last remark, between two calls; the return to 0
        // happens in the next Display. The test makes the same turn before it notes the index.
        used.push_back(roue->current_id >= 3 ? 0 : roue->current_id);
        roue->Display(at);
    }
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 0}));
    // Showing remark 0 again does not hide remark 2.
    EXPECT_TRUE(roue->commentaries[2]->activeSelf());
    const Vector2 placed = roue->commentaries[0]->GetComponent<RectTransform>()->GetScreenRect().center();
    // The offset counts in screen pixels and is not multiplied by the canvas scale: 700 + 10 and
    // 300 + 20, not 720 and 340.
    EXPECT_NEAR(placed.x, 710.f, 1e-3f);
    EXPECT_NEAR(placed.y, 320.f, 1e-3f);
}

TEST_F(ComponentsTest, TutorialsNameTheFingerOnATouchScreenAndTheMouseWithoutOne) {
    auto* tutorial = Make<Tutorial>("Tutorial");
    tutorial->textTutorial = Ref<Text>(MakeText());
    const struct { bool touch; const char* level; const char* says; } cases[] = {
        {true, "Voleur", "Slide your finger"}, {false, "Voleur", "Hold the mouse button and drag"},
        {true, "Otage", "Swipe up from"}, {false, "Samourai", "Hold the mouse button and drag up"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level) + (c.touch ? " touch" : " mouse"));
        // Device and level are both set before Play, because the pages depend on the two together.
        Input::SetTouchScreen(c.touch);
        tutorial->descriptionTutorial = c.level;
        tutorial->Play();
        // The pages are joined because the phrase may stand on any one of them.
        std::string all;
        for (const std::string& page : tutorial->Pages()) all += page;
        EXPECT_NE(all.find(c.says), std::string::npos) << all;
        EXPECT_EQ(all.find("{["), std::string::npos) << all;
    }
    Input::SetTouchScreen(true);
}

TEST_F(ComponentsTest, TutorialStepsAndPages) {
    auto* tutorial = Make<Tutorial>("Tutorial");
    tutorial->textTutorial = Ref<Text>(MakeText());
    GameObject* start = GameObject::Create("Start");
    tutorial->startButtonToDisplay = Ref<GameObject>(start);
    std::vector<int> called;
    tutorial->callByStep.resize(3);
    for (int i = 0; i < 3; ++i) tutorial->callByStep[size_t(i)].AddListener([&called, i] { called.push_back(i); });
    tutorial->descriptionTutorial = "Practice";
    tutorial->Play();
    ASSERT_EQ(tutorial->Pages().size(), 3u);
    // The expected pages come from the same translation, cut at each "[+]", so a change of wording
    // does not break the case.
    const auto pages = Tutorial::SplitPages(Localization::GetTranslation("Tutoriels/Practice"));
    std::vector<std::pair<int, bool>> seen;
    // The first Next after Play lands on step 0, so four calls give 0, 1, 2 and then 0 again. The
    // start button shows on the last step and is hidden once more after the wrap.
    for (int i = 0; i < 4; ++i) {
        tutorial->Next();
        seen.emplace_back(tutorial->currentStep(), start->activeSelf());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}, {0, false}}));
    EXPECT_EQ(tutorial->textTutorial->text, pages[0]);
    EXPECT_EQ(called, (std::vector<int>{0, 1, 2, 0}));
    tutorial->Play();
    // Going back straight after Play wraps the other way, to the last step.
    tutorial->Previous();
    EXPECT_EQ(tutorial->currentStep(), 2);
    EXPECT_EQ(tutorial->textTutorial->text, pages[2]);
    EXPECT_TRUE(start->activeSelf());
    // Two separators in a row keep the empty page between them: "a", an empty one and "b".
    EXPECT_EQ(Tutorial::SplitPages("a[+][+]b").size(), 3u);
}

TEST_F(ComponentsTest, MissionTermsInEveryLanguage) {
    // The result sheet's terms and the tutorial texts that code names (the competition screen's by game type).
    const std::vector<std::string> terms = {
        "Resultat/VERYGOOD_commentary", "Resultat/GOOD_commentary", "Resultat/BAD_commentary",
        "Resultat/SlashCombo",          "Resultat/SuperSlashCombo", "Resultat/VERYGOOD_title",
        "Resultat/GOOD_title",          "Resultat/BAD_title",       "Resultat/VERYGOOD_jim",
        "Resultat/GOOD_jim",            "Resultat/NORMAL_jim",      "Resultat/BAD_jim",
        "Resultat/VERYBAD_jim",         "Resultat/TIMEOUT_jim",     "Resultat/Total",
        "Tutoriels/Practice",           "Tutoriels/COMPETITION_tutorial", "Tutoriels/VERSUS_tutorial",
        "Tutoriels/TRAINING_tutorial"};
    for (const char* language : {"en", "fr"}) {
        // Stops the case if the switch is refused, since the lookups would then read the previous
        // language. The loop ends on French; the fixture's constructor sets English again for the
        // next case.
        ASSERT_TRUE(Localization::SetCurrentLanguage(language));
        for (const std::string& term : terms)
            EXPECT_FALSE(Localization::GetTranslation(term).empty()) << language << " " << term;
    }
}

TEST_F(ComponentsTest, GaugeClamps) {
    auto* gauge = Make<JaugeManager>("Gauge");
    auto* fill = gauge->gameObject()->AddComponent<Image>();
    fill->type = Image::Type::Filled;
    gauge->filledImage = Ref<Image>(fill);
    gauge->SetValue(1.4f);
    EXPECT_FLOAT_EQ(gauge->GetValue(), 1.f);
    gauge->SetValue(0.2f);
    gauge->SubValue(0.3f);
    EXPECT_FLOAT_EQ(gauge->GetValue(), 0.f);
    // The gauge stopped at 0 above and did not store 0.2 - 0.3 = -0.1, so adding 0.25 gives 0.25
    // rather than 0.15.
    gauge->AddValue(0.25f);
    EXPECT_FLOAT_EQ(gauge->GetValue(), 0.25f);
    // The shield switches only once each way.
    auto* shield = GameObject::Create("Shield")->AddComponent<Image>();
    // Starts switched off, so that the first call has a change to show.
    shield->SetEnabled(false);
    gauge->shieldImage = Ref<Image>(shield);
    gauge->ActiveShield();
    EXPECT_TRUE(shield->enabled());
    gauge->UnactiveShield();
    EXPECT_FALSE(shield->enabled());
}

TEST_F(ComponentsTest, CounterLabels) {
    auto* counter = Make<CounterInterfaceFilled>("Counter");
    counter->valueText = Ref<Text>(counter->gameObject()->AddComponent<Text>());
    auto* fill = counter->gameObject()->AddComponent<Image>();
    counter->_counterFilledImage = Ref<Image>(fill);
    Step();
    // Without any setting the counter stands at 0 of 10, and the value is padded to two digits.
    EXPECT_EQ(counter->valueText->text, "00 / 10");
    counter->CurrentValue(7);
    EXPECT_EQ(counter->valueText->text, "07 / 10");
    counter->MaxValue(25);
    counter->CurrentValue(3);
    EXPECT_EQ(counter->valueText->text, "03 / 25");
    // The image follows the value over the current maximum: 3 / 25 = 0.12.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.12f);
    counter->CurrentValue(-7);  // the sign goes before the two digits
    EXPECT_EQ(counter->valueText->text, "-07 / 25");
}

}  // namespace
}  // namespace veka::test
