/*
 * Drives small menu components directly on objects built by hand, without the game's scenes. The
 * paging and single-game tests call a component and read its fields and buttons. For the option
 * texts, Option ties a Text to a CallbackNotification: localizing the text runs the hook, and the
 * hook writes the live setting of the GameManager or AudioManager into it. SetUp provides that
 * GameManager and a small table of terms, which TearDown replaces with the real languages because
 * Localization is static state that outlives a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/CallbackNotification.h"
#include "menus/LuckyCardGesture.h"
#include "menus/NewSingleGameGesture.h"
#include "menus/NextPrevGesture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "support/HeadlessFixture.h"
#include "tournament/GameManager.h"

namespace veka::test {
namespace {

class MenuGestures : public HeadlessFixture {
protected:
    void SetUp() override {
        Localization::Clear();
        // Sound holds its parameter twice so that replacing just the first one is noticed; ELITE
        // is the one difficulty with a translation.
        Localization::LoadLanguage("en", R"({"Options/YES": "Yes", "Options/NO": "No",
            "Options/Difficulty_ELITE": "Elite", "Sound": "Sound {[SOUND_MODE]} / {[SOUND_MODE]}",
            "Cards": "{[LuckyCard]} cards", "Mode": "-"})", "test");
        Scene::BuildScope scope;
        game = GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        Localization::Clear();
        Localization::LoadLanguages();
    }
    Button* MakeButton(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        auto* button = go->AddComponent<Button>();
        button->targetGraphic = Ref<Graphic>(go->AddComponent<Image>());
        return button;
    }
    /// A text with `term` whose notifier runs `hook` while it is built.
    CallbackNotification* Option(const std::string& term, void (CallbackNotification::*hook)(), Text** text) {
        GameObject* go = GameObject::Create(term);
        *text = go->AddComponent<Text>();
        // Listening starts before SetTerm, so the hook is in place for the first localization of
        // the term.
        auto* n = go->AddComponent<CallbackNotification>();
        (*text)->onLocalize.AddListener([n, hook] { (n->*hook)(); });
        (*text)->SetTerm(term);
        return n;
    }
    GameManager* game = nullptr;
};

struct PagingCase {
    int pages;
    const char* moves;  // n: next, p: previous, gN: go to N
    int expected;
};

// A fresh component stands before the first page: with 3 pages a first Next gives 0 and a first
// Previous gives 2. Further calls to Next go 1, 2 and back to 0, while "np" goes 0, 2. GoTo(7)
// lies outside 0 to 2 and falls back to 0; with no pages the index stays -1.
TEST_F(MenuGestures, PagingWrapsBothWaysAndAnUnknownPageIsTheFirst) {
    const PagingCase cases[] = {{3, "n", 0}, {3, "nnn", 2}, {3, "nnnn", 0}, {3, "p", 2}, {3, "nnp", 0}, {3, "np", 2},
                                {3, "g2", 2}, {3, "g7", 0}, {1, "n", 0}, {0, "p", -1}};
    for (const PagingCase& c : cases) {
        auto* paging = GameObject::Create("Paging")->AddComponent<NextPrevGesture>();
        paging->nbPage = c.pages;
        for (const char* m = c.moves; *m; ++m) {
            if (*m == 'n') paging->Next();
            if (*m == 'p') paging->Previous();
            // The move consumes the digit after g, so a page is a single character: in "g7" the
            // pointer steps to '7' and GoTo gets 7.
            if (*m == 'g') paging->GoTo(*++m - '0');
        }
        EXPECT_EQ(paging->_current_id, c.expected) << c.pages << " pages, " << c.moves;
    }
}

TEST_F(MenuGestures, PagingButtonsShowForSeveralPagesAndAreMadeUsableWhenAsked) {
    auto* paging = GameObject::Create("Paging")->AddComponent<NextPrevGesture>();
    paging->_button_previous = MakeButton("Previous");
    paging->_button_next = MakeButton("Next");
    // Switched off beforehand, to show which call makes the button usable again.
    paging->_button_next->SetInteractable(false);
    paging->nbPage = 1;
    paging->UpdateNavigation();
    EXPECT_FALSE(paging->_button_next->gameObject()->activeSelf());
    paging->nbPage = 4;
    // Next refreshes the buttons itself; with 4 pages they come back without a call to
    // UpdateNavigation.
    paging->Next();
    EXPECT_TRUE(paging->_button_next->gameObject()->activeSelf());
    EXPECT_FALSE(paging->_button_next->interactable());  // hidden navigation leaves them as they are
    paging->hideNavigation = false;
    paging->Next();
    EXPECT_TRUE(paging->_button_next->interactable());
}

TEST_F(MenuGestures, TheSingleGameControlsFollowTheStoredGame) {
    auto* single = GameObject::Create("Single")->AddComponent<NewSingleGameGesture>();
    single->newGameButton = MakeButton("New");
    single->loadGameButton = MakeButton("Load");
    single->HasLoadGame(true);
    EXPECT_FALSE(single->newGameButton->gameObject()->activeSelf());
    EXPECT_TRUE(single->loadGameButton->gameObject()->activeSelf());
    // The second call must undo the first: New was hidden by HasLoadGame(true) and has to come
    // back.
    single->HasLoadGame(false);
    EXPECT_TRUE(single->newGameButton->gameObject()->activeSelf());
    EXPECT_FALSE(single->loadGameButton->gameObject()->activeSelf());
}

TEST_F(MenuGestures, NotifierHooksPutTheLiveSettingsIntoTheOptionTexts) {
    Text *sound = nullptr, *cards = nullptr, *mode = nullptr;
    CallbackNotification* soundOption = Option("Sound", &CallbackNotification::OnModifyLocalizationSound, &sound);
    Option("Cards", &CallbackNotification::OnModifyLocalizationLuckyCard, &cards);
    Option("Mode", &CallbackNotification::OnModifyLocalizationDifficulty, &mode);
    Step();
    EXPECT_EQ(sound->text, "Sound Yes / Yes");
    EXPECT_EQ(cards->text, "20 cards");
    game->difficultyType = DifficultyMode::ELITE;
    // OnLocalize runs the hook again, which replaces the whole "-" with the translated difficulty.
    mode->OnLocalize();
    EXPECT_EQ(mode->text, "Elite");

    AudioManager::isOn = false;
    soundOption->OnModifyValueParameterSound();
    EXPECT_EQ(sound->text, "Sound No / No");
    EXPECT_EQ(sound->params.at("SOUND_MODE"), "No");

    // An empty text (a term without translation) stays empty.
    Text* none = nullptr;
    // The difficulty is ELITE by now, so a hook that ignored the empty text would write Elite into
    // it.
    Option("Missing", &CallbackNotification::OnModifyLocalizationDifficulty, &none);
    Step();
    EXPECT_EQ(none->text, "");
}

TEST_F(MenuGestures, TheLuckyCardControlForwardsToTheControllerAndRedraws) {
    Text* cards = nullptr;
    CallbackNotification* option = Option("Cards", &CallbackNotification::OnModifyLocalizationLuckyCard, &cards);
    auto* lucky = GameObject::Create("Lucky")->AddComponent<LuckyCardGesture>();
    lucky->luckuCardOption = option;
    Step();
    // No Step follows, so each call must redraw at once. The count of 20 drops to the maximum of
    // 5; Increment wraps it to 0, Decrement back to 5, and setting 9 is cut to 5.
    lucky->SetMaxLuckyCard(5);
    EXPECT_EQ(cards->text, "5 cards");
    lucky->IncrementLuckyCard();
    EXPECT_EQ(game->NbLuckyCard(), 0);
    EXPECT_EQ(cards->text, "0 cards");
    lucky->DecrementLucyCard();
    EXPECT_EQ(cards->text, "5 cards");
    lucky->SetLuckyCard(9);
    EXPECT_EQ(game->NbLuckyCard(), 5);
}

}  // namespace
}  // namespace veka::test
