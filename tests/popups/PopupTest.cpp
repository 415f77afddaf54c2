/*
 * Checks the life of a popup, the navigation stack it sits on, and the manager that finds or
 * creates popups on request. The manager looks for an existing popup first and otherwise calls a
 * replaceable factory with the interface canvas as parent, so most tests make a canvas before
 * asking for anything. The lucky-card question adds a stored preference and a callback: it either
 * accepts at once or waits for a button. Preferences, the navigation stack and the service hooks
 * are static state, which a test that loops must clear between rounds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "popups/AskUseLuckyCardPopup.h"
#include "popups/NewLuckyCardPopup.h"
#include "popups/NoLuckCardPopup.h"
#include "popups/PopupManager.h"
#include "popups/PopupTemplates.h"
#include "MenusFixture.h"
#include "mission/MissionServices.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace veka {
namespace {

// Sound that display is expected to start; kLeave is the one expected from Hide.
constexpr const char* kArrive = "arrivee_popup_avec_voile";
constexpr const char* kLeave = "depart_popup";

// The manager exists before a test body runs, but no canvas does: a test that wants popups created
// must call MakeCanvas itself.
class PopupTest : public test::MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        manager = GameObject::Create("Popups")->AddComponent<PopupManager>();
    }

    /// Counts the four events of `popup`, in the order they are raised.
    void Record(Popup& popup) {
        // Each listener appends a name to the shared list, so a comparison checks the order and
        // the number of events together.
        popup._onDisplay.AddListener([this] { events.push_back("display"); });
        popup._onFinishDisplay.AddListener([this] { events.push_back("finishDisplay"); });
        popup._onHide.AddListener([this] { events.push_back("hide"); });
        popup._onFinishHide.AddListener([this] { events.push_back("finishHide"); });
    }

    PopupManager* manager = nullptr;
    std::vector<std::string> events;
};

TEST_F(PopupTest, ALifeOfDisplayAndHideWithItsSoundsStackAndAnimationEvents) {
    Transform* canvas = MakeCanvas();
    NoLuckCardPopup* popup = BuildNoLuckCardPopup(*canvas);
    auto* group = popup->GetComponent<CanvasGroup>();
    Record(*popup);
    Step();
    // A popup that was built but not displayed is transparent and silent.
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    EXPECT_EQ(Playing(kArrive), 0);

    popup->NoLuckyCardDisplay();
    EXPECT_EQ(NavigationManager::Top(), popup);
    EXPECT_EQ(Playing(kArrive), 1);
    // Only the display event is raised inside the call; finishDisplay has to wait for the appear
    // animation, which 0.4 s covers.
    EXPECT_EQ(events, (std::vector<std::string>{"display"}));
    RunFor(0.4f);
    EXPECT_EQ(events, (std::vector<std::string>{"display", "finishDisplay"}));
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    EXPECT_TRUE(group->blocksRaycasts);

    // Clears the arrival sound, so what is counted next comes from Hide.
    StopAllSounds();
    popup->Hide();
    // The popup leaves the stack inside Hide, before its disappear animation and the finishHide
    // event.
    EXPECT_EQ(NavigationManager::Count(), 0u);
    EXPECT_EQ(Playing(kLeave), 1);
    RunFor(0.4f);
    EXPECT_EQ(events, (std::vector<std::string>{"display", "finishDisplay", "hide", "finishHide"}));
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    // A hidden popup must let raycasts through, or the transparent group would still catch input
    // meant for what lies beneath.
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(PopupTest, TheBackKeyClosesTheTopPopupAndAHideByCodeLeavesOtherEntriesAlone) {
    Transform* canvas = MakeCanvas();
    NoLuckCardPopup* under = BuildNoLuckCardPopup(*canvas);
    NewLuckyCardPopup* top = BuildNewLuckyCardPopup(*canvas);
    // Recording the lower popup shows whether closing the upper one disturbs it.
    Record(*under);
    under->NoLuckyCardDisplay();
    top->NewLuckyCardDisplay(2);
    ASSERT_EQ(NavigationManager::Count(), 2u);

    PressBack();
    EXPECT_EQ(NavigationManager::Top(), under);

    // Already popped by Back: hiding it again by code must not pop `under`.
    top->Hide();
    EXPECT_EQ(NavigationManager::Top(), under);
    // No hide event reached the lower popup, either from Back or from the repeated Hide.
    EXPECT_EQ(events, (std::vector<std::string>{"display"}));
}

TEST_F(PopupTest, TheManagerCreatesAMissingPopupUnderTheCanvasAndFindsItAfterwards) {
    Transform* canvas = MakeCanvas();
    manager->NoLuckyCardDisplay();
    auto* created = canvas->gameObject()->GetComponentInChildren<NoLuckCardPopup>();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->transform()->parent(), canvas);
    EXPECT_EQ(NavigationManager::Top(), created);
    created->Hide();
    // The hidden popup is still in the scene, so the second request finds it. One instance under
    // the canvas proves that nothing was built again.
    manager->NoLuckyCardDisplay();
    EXPECT_EQ(canvas->gameObject()->GetComponentsInChildren<NoLuckCardPopup>().size(), 1u);

    manager->NewLuckyCardDisplay(3);
    auto* found = canvas->gameObject()->GetComponentInChildren<NewLuckyCardPopup>();
    ASSERT_NE(found, nullptr);
    // The count passed to the manager reaches the text of the popup it has just created.
    EXPECT_EQ(found->luckyCardText->text, "3");
}

TEST_F(PopupTest, AScenePopupIsUsedRatherThanATemplate) {
    MakeCanvas();
    // This object is not placed under the canvas, so the manager has to search beyond the canvas
    // to find the popup.
    GameObject* other = GameObject::Create("ElsewhereInTheScene");
    auto* own = other->AddComponent<NoLuckCardPopup>();
    int built = 0;
    // The replaced factory counts its calls; a count of zero shows that the search came first and
    // succeeded.
    manager->noLuckyCardPopup = [&built](Transform& parent) {
        ++built;
        return BuildNoLuckCardPopup(parent);
    };
    manager->NoLuckyCardDisplay();
    EXPECT_EQ(built, 0);
    EXPECT_EQ(NavigationManager::Top(), own);
}

TEST_F(PopupTest, WithoutAnInterfaceCanvasTheManagerDoesNothingAtAll) {
    // A stored 1 normally accepts the spending without a popup. Setting it here shows that the
    // canvas is required even on that path, since the callback must not run.
    Preferences::SetInt("AskUseLuckyCardPopup", 1);
    bool ran = false;
    manager->AskUseLuckyCardDisplay(3, [&ran] { ran = true; });
    manager->NoLuckyCardDisplay();
    manager->NewLuckyCardDisplay(1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(NavigationManager::Count(), 0u);
    EXPECT_EQ(Playing(kArrive), 0);

    // A canvas object without its canvas is no canvas either.
    GameObject::Create("Interface")->AddComponent<InterfaceManager>();
    manager->AskUseLuckyCardDisplay(3, [&ran] { ran = true; });
    EXPECT_FALSE(ran);
}

TEST_F(PopupTest, TheManagerServesTheTournamentAndTheHiddenCardAndASecondOneRemovesItself) {
    EXPECT_EQ(PopupManager::Instance(), manager);
    EXPECT_EQ(LuckyCardPopups::current, manager);
    // Stops the test here if the hook is empty, because it is called further down.
    ASSERT_TRUE(MissionServices::newLuckyCardDisplay);
    GameObject* second = GameObject::Create("MorePopups");
    second->AddComponent<PopupManager>();
    // The second manager destroys its own object as it is added, and the first remains the
    // instance.
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_EQ(PopupManager::Instance(), manager);

    Transform* canvas = MakeCanvas();
    LuckyCardPopups::current->NoLuckyCardDisplay();
    EXPECT_NE(canvas->gameObject()->GetComponentInChildren<NoLuckCardPopup>(), nullptr);
    // The mission side reaches the manager through this function hook, and the tournament side
    // through LuckyCardPopups::current.
    MissionServices::newLuckyCardDisplay(1);
    EXPECT_NE(canvas->gameObject()->GetComponentInChildren<NewLuckyCardPopup>(), nullptr);

    Destroy(manager->gameObject());
    Step();
    // Both hooks must be emptied with the manager, otherwise later callers would reach a destroyed
    // object.
    EXPECT_EQ(LuckyCardPopups::current, nullptr);
    EXPECT_FALSE(MissionServices::newLuckyCardDisplay);
}

// The lucky-card question.

class AskUseLuckyCardTest : public PopupTest {
protected:
    // Makes a canvas, installs a factory that sets the scene default, and requests the question
    // with 4 cards. The default is written inside the build scope, before the manager gets the
    // popup back. When the stored preference accepts at once, no popup is made and the member
    // stays null.
    void Ask(bool defaultNeverDisplay) {
        canvas = MakeCanvas();
        manager->askUseLuckyCardPopup = [defaultNeverDisplay](Transform& parent) {
            Scene::BuildScope scope;
            AskUseLuckyCardPopup* p = BuildAskUseLuckyCardPopup(parent);
            p->_defaultNeverDisplay = defaultNeverDisplay;
            return p;
        };
        manager->AskUseLuckyCardDisplay(4, [this] {
            ++accepted;
            // Reading the preference inside the callback shows what was already stored at the
            // moment of acceptance, so the tests can check that storing comes first.
            storedWhenAccepted = Preferences::GetInt("AskUseLuckyCardPopup", -1);
        });
        popup = canvas->gameObject()->GetComponentInChildren<AskUseLuckyCardPopup>();
    }

    Transform* canvas = nullptr;
    AskUseLuckyCardPopup* popup = nullptr;
    int accepted = 0;
    // -2 means the callback has not run, -1 that it ran with nothing stored, and other values are
    // the stored preference.
    int storedWhenAccepted = -2;
};

TEST_F(AskUseLuckyCardTest, StoredAsOneTheSpendingIsAcceptedAtOnceWithoutAPopup) {
    Preferences::SetInt("AskUseLuckyCardPopup", 1);
    Ask(false);
    EXPECT_EQ(accepted, 1);
    // The lookup under the canvas finds nothing, so the factory did not place a popup there.
    EXPECT_EQ(popup, nullptr);
    EXPECT_EQ(Playing(kArrive), 0);
}

TEST_F(AskUseLuckyCardTest, TheNeverAgainBoxStartsAtTheStoredStateOrTheScenesDefault) {
    struct Case {
        int stored;  // -1: absent
        bool defaultNeverDisplay;
        bool boxOn;
    };
    // A stored value wins over the scene default: with 0 stored and a default of true the box
    // starts off. Only an absent key lets the default through, and a stored 2 counts as unticked
    // and still asks.
    for (const Case c : {Case{-1, false, false}, Case{-1, true, true}, Case{0, true, false}, Case{2, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.defaultNeverDisplay);
        // Removes the value of the previous round, so that -1 really means an absent key.
        Preferences::DeleteAll();
        if (c.stored >= 0) Preferences::SetInt("AskUseLuckyCardPopup", c.stored);
        Ask(c.defaultNeverDisplay);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_toggleNeverDisplay->isOn(), c.boxOn);
        // The flag stays false even when the box starts ticked; it follows the box when the player
        // validates.
        EXPECT_FALSE(popup->_neverDisplay);
        EXPECT_EQ(popup->numberLuckyCardText->text, "4");
        EXPECT_EQ(NavigationManager::Top(), popup);
        EXPECT_EQ(accepted, 0);
        // The next round makes a new canvas and a new popup. The old ones have to be gone and off
        // the stack first, or the manager could find the old popup again.
        Destroy(canvas->gameObject());
        NavigationManager::ResetNavigation();
        Step();
    }
}

TEST_F(AskUseLuckyCardTest, YesStoresTheUntickedBoxThenContinuesAndLeavesThePopupUp) {
    Ask(false);
    popup->validateButton->Press();
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(storedWhenAccepted, 0);
    // Accepting does not hide the popup; it is still on top of the stack afterwards.
    EXPECT_EQ(NavigationManager::Top(), popup);
}

TEST_F(AskUseLuckyCardTest, NeverAgainStoresOneBeforeTheMissionStarts) {
    Ask(false);
    popup->_toggleNeverDisplay->SetIsOn(true);
    popup->validateButton->Press();
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(storedWhenAccepted, 1);
    EXPECT_TRUE(popup->_neverDisplay);
    // The next request asks nothing.
    manager->AskUseLuckyCardDisplay(3, [this] { ++accepted; });
    // With 1 now stored, the callback runs inside the request, raising the count from 1 to 2
    // without another press.
    EXPECT_EQ(accepted, 2);
}

TEST_F(AskUseLuckyCardTest, NoHidesAndStoresNothingEvenWithTheBoxTicked) {
    Ask(false);
    popup->_toggleNeverDisplay->SetIsOn(true);
    StopAllSounds();
    popup->cancelButton->Press();
    EXPECT_EQ(accepted, 0);
    // Cancelling leaves the key absent rather than storing 0, so the ticked box is forgotten.
    EXPECT_FALSE(Preferences::HasKey("AskUseLuckyCardPopup"));
    EXPECT_EQ(NavigationManager::Count(), 0u);
    EXPECT_EQ(Playing(kLeave), 1);
}

TEST_F(AskUseLuckyCardTest, AReusedPopupAnswersTheLatestRequestAlone) {
    Ask(false);
    // Cancelling hides the popup but keeps it in the scene for the next request.
    popup->cancelButton->Press();
    int second = 0;
    manager->AskUseLuckyCardDisplay(2, [&second] { ++second; });
    EXPECT_EQ(canvas->gameObject()->GetComponentsInChildren<AskUseLuckyCardPopup>().size(), 1u);
    EXPECT_EQ(popup->numberLuckyCardText->text, "2");
    popup->validateButton->Press();
    // The second request replaces the first callback and the displayed number. If callbacks piled
    // up, accepted would be 1 here.
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace veka
