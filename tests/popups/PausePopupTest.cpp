/*
 * Drives the pause panel through its pause, end-of-mission and end-of-game forms and checks which
 * controls show, what the back key does and how the mission's pause follows. The fixture builds a
 * canvas, a mission and a popup bound to that mission, and the tests then call the display methods
 * directly. Pausing also changes the global Time::timeScale and the static navigation stack, so
 * the checks read those beside the popup itself. The mission resumes only after the disappear
 * animation, which is why the order of Hide or Back, a check and RunFor matters.
 */
#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "popups/NewLuckyCardPopup.h"
#include "popups/PausePopup.h"
#include "popups/PopupTemplates.h"
#include "mission/GameplayManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace veka {
namespace {

class PausePopupTest : public test::MenusFixture {
protected:
    // The canvas comes before the popup because the popup is built under it, and the mission
    // before the popup because it is passed in.
    void SetUp() override {
        MenusFixture::SetUp();
        canvas = MakeCanvas();
        mission = GameObject::Create("Mission")->AddComponent<GameplayManager>();
        popup = BuildPausePopup(*canvas, mission);
        Step();
    }

    // The defaulted comparison lets one EXPECT_EQ cover a whole set of controls.
    struct Shown {
        bool replay, continuous, podium, back, backInteractable;
        bool operator==(const Shown&) const = default;
    };
    // The two back buttons are folded together: back is true only when both are active, and
    // backInteractable only when both accept input. A false value therefore does not tell which of
    // the two differs.
    Shown Controls() const {
        return {popup->replayButton->gameObject()->activeSelf(), popup->continuousButton->gameObject()->activeSelf(),
                popup->podiumButton->gameObject()->activeSelf(),
                popup->backToMissionButton->gameObject()->activeSelf() &&
                    popup->backToCompetitionButton->gameObject()->activeSelf(),
                popup->backToMissionButton->interactable() && popup->backToCompetitionButton->interactable()};
    }

    Transform* canvas = nullptr;
    GameplayManager* mission = nullptr;
    PausePopup* popup = nullptr;
};

TEST_F(PausePopupTest, EachFormShowsItsControls) {
    popup->PauseDisplay();
    EXPECT_EQ(Controls(), (Shown{false, true, false, true, true}));
    EXPECT_TRUE(popup->pauseToogle->isOn());
    popup->Hide();
    // The toggle goes off inside Hide itself, before the disappear animation has had a frame to
    // run.
    EXPECT_FALSE(popup->pauseToogle->isOn());
    RunFor(0.5f);

    struct Case {
        ResultatType type;
        bool replay;
    };
    // NORMAL and the three results listed before it offer a replay, while GOOD and VERYGOOD do
    // not.
    for (const Case c : {Case{ResultatType::TIMEOUT, true}, Case{ResultatType::VERYBAD, true},
                         Case{ResultatType::BAD, true}, Case{ResultatType::NORMAL, true},
                         Case{ResultatType::GOOD, false}, Case{ResultatType::VERYGOOD, false}}) {
        SCOPED_TRACE(int(c.type));
        popup->EndDisplay(c.type);
        EXPECT_EQ(Controls(), (Shown{c.replay, false, false, true, true}));
        // An end panel stays off the navigation stack, unlike the pause form.
        EXPECT_EQ(NavigationManager::Count(), 0u);
    }
    popup->EndGameDisplay();
    // The back buttons remain visible here, but at least one of them no longer accepts input.
    EXPECT_EQ(Controls(), (Shown{false, false, true, true, false}));
    EXPECT_EQ(NavigationManager::Count(), 0u);
}

TEST_F(PausePopupTest, BackClosesThePausePanelAndTheMissionResumesWhenItHasFinishedDisappearing) {
    NavigationManager::SetDefaultNavigation(mission);
    popup->PauseDisplay();
    EXPECT_TRUE(mission->IsPaused());
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_EQ(NavigationManager::Top(), popup);
    RunFor(0.5f);  // the appear animation runs on real time

    PressBack();
    // Back pops the popup at once, while the pause lasts until the animation ends half a second
    // later at most.
    EXPECT_EQ(NavigationManager::Count(), 0u);
    EXPECT_TRUE(mission->IsPaused());  // still disappearing
    RunFor(0.5f);
    EXPECT_FALSE(mission->IsPaused());
    EXPECT_EQ(Time::timeScale, 1.f);
    // The run-time actions went with the pause: a later end panel neither pauses nor resumes.
    EXPECT_EQ(popup->_onDisplay.RuntimeListenerCount(), 0u);
    EXPECT_EQ(popup->_onFinishHide.RuntimeListenerCount(), 0u);
    EXPECT_GT(popup->_onDisplay.ListenerCount(), 0u);  // the scene's animation binding stays
}

TEST_F(PausePopupTest, BackDuringAnEndPanelLeavesIt) {
    int hidden = 0;
    popup->_onHide.AddListener([&hidden] { ++hidden; });
    popup->EndDisplay(ResultatType::BAD);
    RunFor(0.5f);
    PressBack();
    // The panel is not on the stack, so Back has nothing to pop and _onHide is not raised.
    EXPECT_EQ(hidden, 0);
    EXPECT_FALSE(mission->IsPaused());
}

TEST_F(PausePopupTest, ANewLuckyCardFoundWhilePausedLeavesTheMissionPausedWhenItCloses) {
    for (const bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore);
        mission->SetPause(pausedBefore);
        NewLuckyCardPopup* card = BuildNewLuckyCardPopup(*canvas);
        card->NewLuckyCardDisplay(2);
        EXPECT_TRUE(mission->IsPaused());
        EXPECT_EQ(card->luckyCardText->text, "2");
        RunFor(0.5f);
        card->Hide();
        // No frame runs between Hide and this check, so the card puts the former pause state back
        // immediately. With pausedBefore true the mission stays paused, with false it resumes.
        EXPECT_EQ(mission->IsPaused(), pausedBefore);
        mission->SetPause(false);
        EXPECT_EQ(Time::timeScale, 1.f);  // the time scale to resume with was kept
    }
}

}  // namespace
}  // namespace veka
