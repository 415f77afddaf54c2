/*
 * Tests the menu popups and the components that animation key frames call. Key frames are
 * dispatched by hand instead of being played from a clip, so a test controls exactly when a relay
 * or a sound fires. Listeners on the popups' display and hide events count what happened, and the
 * fixture's audio pool and Back stack show the side effects.
 */
#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "popups/AbilityPopup.h"
#include "kit/ButtonState.h"
#include "popups/ControlCenterPopup.h"
#include "popups/LastChanceMenu.h"
#include "popups/LastChancePopup.h"
#include "popups/ProvocationPopup.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/SoundEffectsState.h"

namespace veka {
namespace {

// Builds a key with just the function name set, which is all that Dispatch needs to find the
// method here.
AnimationEventKey KeyFrame(const char* function) {
    AnimationEventKey key;
    key.function = function;
    return key;
}

using MenuPopupsTest = test::MenusFixture;

TEST_F(MenuPopupsTest, KeyFramesReachTheControlRelayAndChainTwoPanels) {
    // "Idle" comes first and is where the animator starts; "Appear" can be reached from any state
    // through the trigger of the same name. Both use the one clip, since only the state name is
    // checked.
    const auto controller = AnimatorController::Parse(R"({
        "parameters": [{"name": "Appear", "type": "trigger"}],
        "clips": {"Idle": {"length": 1, "loop": true}},
        "layers": [{"states": [{"name": "Idle", "clip": "Idle"}, {"name": "Appear", "clip": "Idle"}],
                    "anyState": [{"to": "Appear", "conditions": [{"parameter": "Appear"}]}]}]})",
                                                      "test");
    GameObject* first = GameObject::Create("First");
    auto* relay = first->AddComponent<ButtonState>();
    GameObject* second = GameObject::Create("Second");
    auto* next = second->AddComponent<Animator>();
    next->SetController(controller);
    second->SetActive(false);

    int pressed = 0;
    relay->_onPressed.AddListener([&pressed] { ++pressed; });
    // AddAppearOnDisappear has to replace the listeners already on this event, so this one failing
    // the test shows that it was left in place.
    relay->_endDesappear.AddListener([] { FAIL() << "replaced by the chain"; });
    relay->AddAppearOnDisappear(next);
    // Dispatch returns how many receivers handled the key, here the relay alone.
    EXPECT_EQ(AnimationEvents::Dispatch(*first, KeyFrame("OnPressed")), 1);
    EXPECT_EQ(pressed, 1);

    AnimationEvents::Dispatch(*first, KeyFrame("EndDesappear"));
    EXPECT_TRUE(second->activeSelf());
    EXPECT_FALSE(first->activeSelf());
    // The panels swap at once, but the trigger is only acted on when the animator updates, so a
    // frame must pass before the state is checked.
    Step();
    EXPECT_EQ(next->GetCurrentAnimatorStateInfo(0).IsName("Appear"), true);
}

TEST_F(MenuPopupsTest, SoundStatesPlayTheFirstEffectOfTheirListFromKeyFrames) {
    GameObject* go = GameObject::Create("Control");
    auto* list = go->AddComponent<SoundEffects>();
    list->audioPath = {"popup-mission/depart_popup", "popup-mission/arrivee_popup_avec_voile"};
    list->volume = 0.5f;
    auto* state = go->AddComponent<SoundEffectsState>();
    state->OnAppear = Ref<SoundEffects>(list);
    AnimationEvents::Dispatch(*go, KeyFrame("PlaySoundOnAppear"));
    AnimationEvents::Dispatch(*go, KeyFrame("PlaySoundOnPressed"));  // no list: nothing
    // The clip's name is the last part of its path and its volume comes from the list. Only the
    // first entry plays, so the second is expected zero times.
    EXPECT_EQ(Playing("depart_popup", 0.5f), 1);
    EXPECT_EQ(Playing("arrivee_popup_avec_voile", 0.5f), 0);
}

TEST_F(MenuPopupsTest, AnAbilityNoticeIgnoresMissingContentStaysOffTheStackAndHidesAfterItsTime) {
    GameObject* go = GameObject::Create("Ability");
    auto* popup = go->AddComponent<AbilityPopup>();
    popup->characterImage = Ref<Image>(GameObject::Create("Picture", go->transform())->AddComponent<Image>());
    popup->characterText = Ref<Text>(GameObject::Create("Label", go->transform())->AddComponent<Text>());
    int shown = 0, hidden = 0;
    popup->_onDisplay.AddListener([&shown] { ++shown; });
    popup->_onHide.AddListener([&hidden] { ++hidden; });

    // Both a picture and a text are required. With either one missing the call does nothing, so
    // neither of these two raises _onDisplay.
    popup->AbilityDisplay("", "Strong with the bow");
    popup->AbilityDisplay("Sprites/Force/1", "");
    EXPECT_EQ(shown, 0);

    popup->AbilityDisplay("Sprites/Force/1", "Strong with the bow");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(popup->characterImage->sprite, "Sprites/Force/1");
    EXPECT_EQ(popup->characterText->text, "Strong with the bow");
    EXPECT_EQ(NavigationManager::Count(), 0u);
    // The notice is not on the Back stack, so Back cannot hide it.
    PressBack();
    EXPECT_EQ(hidden, 0);
    // Checks both sides of the hiding time: still up after 3.8 seconds, gone by 4.1.
    RunFor(3.8f);
    EXPECT_EQ(hidden, 0);
    RunFor(0.3f);
    EXPECT_EQ(hidden, 1);
}

// Stands in for the mission screen. It is both a component and a LastChanceMenu because the popup
// keeps a plain component reference and reaches the menu interface through it; the counters record
// which answer arrived.
struct MissionList : Component, LastChanceMenu {
    int lastChance = 0, endTournament = 0;
    void DisplayLastChanceMode() override { ++lastChance; }
    void DisplayEndTournament() override { ++endTournament; }
};

TEST_F(MenuPopupsTest, TheLastChanceOfferAnswersYesOrNoAndBackCannotDismissIt) {
    GameObject* screen = GameObject::Create("SelectMission");
    auto* menu = screen->AddComponent<MissionList>();
    GameObject* go;
    LastChancePopup* popup;
    {
        Scene::BuildScope scope;
        go = GameObject::Create("LastChance");
        popup = go->AddComponent<LastChancePopup>();
        popup->buttonYes = Ref<Button>(GameObject::Create("Yes", go->transform())->AddComponent<Button>());
        popup->buttonNo = Ref<Button>(GameObject::Create("No", go->transform())->AddComponent<Button>());
        popup->selectMissionManager = Ref<Component>(menu);
        // The popup starts hidden with its references already set, so LastChanceDisplay has to
        // activate it.
        go->SetActive(false);
    }
    int shown = 0, hidden = 0;
    popup->_onDisplay.AddListener([&shown] { ++shown; });
    popup->_onHide.AddListener([&hidden] { ++hidden; });

    popup->LastChanceDisplay();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(shown, 1);
    // The offer needs an answer, so Back must leave it open.
    PressBack();
    EXPECT_EQ(hidden, 0);

    popup->buttonNo->Press();
    EXPECT_EQ(menu->endTournament, 1);
    // No hands over to the end of the tournament without raising _onHide, whereas Yes below does
    // raise it. That is why both buttons can be pressed in turn here.
    EXPECT_EQ(hidden, 0);
    popup->buttonYes->Press();
    EXPECT_EQ(menu->lastChance, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(MenuPopupsTest, TheControlCentreWarningIsShownOncePerInstallation) {
    auto* popup = GameObject::Create("Warning")->AddComponent<ControlCenterPopup>();
    // The first call shows the warning, stores the flag and returns true; later calls find the
    // flag and return false.
    EXPECT_TRUE(popup->WarningDisplay());
    EXPECT_FALSE(popup->WarningDisplay());
    EXPECT_EQ(Preferences::GetInt("WarningControlCenter"), 1);
    // Forgets the values in memory, so the new popup sees the flag only if WarningDisplay saved it
    // to disk.
    Preferences::Reload();  // a later run
    auto* later = GameObject::Create("Warning")->AddComponent<ControlCenterPopup>();
    EXPECT_FALSE(later->WarningDisplay());
}

TEST_F(MenuPopupsTest, AProvocationSetsItsBubbleAndPicture) {
    GameObject* go = GameObject::Create("Provocation");
    auto* popup = go->AddComponent<ProvocationPopup>();
    popup->_text = Ref<Text>(GameObject::Create("Bubble", go->transform())->AddComponent<Text>());
    popup->_image = Ref<Image>(GameObject::Create("Rival", go->transform())->AddComponent<Image>());
    popup->ProvocationDisplay("Too slow!", "Sprites/Provocation/2");
    EXPECT_EQ(popup->_text->text, "Too slow!");
    EXPECT_EQ(popup->_image->sprite, "Sprites/Provocation/2");
    EXPECT_EQ(popup->TextBubble(), "Too slow!");
    // Unlike the ability notice, this popup does go on the Back stack.
    EXPECT_EQ(NavigationManager::Top(), popup);
    EXPECT_EQ(Playing("arrivee_popup_avec_voile"), 1);
}

}  // namespace
}  // namespace veka
