/*
 * Checks in which order the new-game popups ask for the character scene and set the menu's GoGame
 * trigger. A RecordingLoader takes the place of LevelLoader::current and notes, at each request,
 * whether the trigger was already set. When the warning is skipped the request comes first; when a
 * popup has to close, nothing is requested until EndDesappear on its ButtonState, and the trigger
 * comes before the request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/PreferenceKeys.h"
#include "kit/ButtonState.h"
#include "menus/NewGamePopup.h"
#include "menus/NewGameVersusPopup.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Preferences.h"
#include "support/HeadlessFixture.h"
#include "tournament/GameManager.h"
#include "tournament/LevelLoader.h"

namespace veka::test {
namespace {

/// Records each scene request, with whether the menu's "GoGame" had been triggered by then.
class RecordingLoader : public LevelLoader {
public:
    struct Request {
        Level level;
        LoadType type;
        // Sampled at the moment of the request, because afterwards the trigger is set in either
        // order.
        bool goGameBefore;
    };
    // Starts no load, so the popups and the menu stay in place for the checks.
    void RunLevel(Level level, LoadType type, bool) override {
        requests.push_back({level, type, menu && menu->GetTrigger("GoGame")});
    }
    Ref<Animator> menu;
    std::vector<Request> requests;
};

class NewGameOrder : public HeadlessFixture {
protected:
    void SetUp() override {
        Scene::BuildScope scope;
        GameObject::Create("GameManager")->AddComponent<GameManager>();
        menu = GameObject::Create("Menu")->AddComponent<Animator>();
        menu->SetController("MainMenu");
        loader.menu = menu;
        LevelLoader::current = &loader;
        GameObject* go = GameObject::Create("NewGamePopup");
        popup = go->AddComponent<NewGamePopup>();
        state = go->AddComponent<ButtonState>();
        // The popup acts when this state reports EndDesappear, so the two are linked by hand here.
        popup->_statePopup = state;
        popup->_continueTransition = menu;
        GameObject* vs = GameObject::Create("NewGameVersusPopup");
        versus = vs->AddComponent<NewGameVersusPopup>();
        versusState = vs->AddComponent<ButtonState>();
        versus->_statePopup = versusState;
        versus->_continueTransition = menu;
    }
    void TearDown() override {
        // The loader is a member of this fixture, so the global pointer to it is cleared before
        // the objects are torn down and the loader is destroyed.
        LevelLoader::current = nullptr;
        HeadlessFixture::TearDown();
    }

    RecordingLoader loader;
    Animator* menu = nullptr;
    NewGamePopup* popup = nullptr;
    ButtonState* state = nullptr;
    NewGameVersusPopup* versus = nullptr;
    ButtonState* versusState = nullptr;
};

TEST_F(NewGameOrder, WithTheWarningOffTheStartIsRequestedBeforeGoGame) {
    Preferences::SetInt(PreferenceKeys::WarningNewSingleGame, 1);
    Step();  // the popup reads the preference when it starts
    popup->NewGameDisplay();
    ASSERT_EQ(loader.requests.size(), 1u);
    EXPECT_EQ(loader.requests[0].level, Level::CHARACTER);
    EXPECT_EQ(loader.requests[0].type, LoadType::ASYNC);
    EXPECT_FALSE(loader.requests[0].goGameBefore);
    EXPECT_TRUE(menu->GetTrigger("GoGame"));
    EXPECT_EQ(GameManager::Instance()->gameType, GameType::TOURNAMENT);
}

TEST_F(NewGameOrder, ContinuingTheWarningWaitsForThePopupToDisappearThenPlaysGoGameFirst) {
    Step();
    popup->Continue();
    EXPECT_TRUE(loader.requests.empty());
    state->EndDesappear();  // the end of the disappear animation
    ASSERT_EQ(loader.requests.size(), 1u);
    EXPECT_TRUE(loader.requests[0].goGameBefore);
    // The box was not ticked, so Continue stores 0; -1 would mean that nothing was written.
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::WarningNewSingleGame, -1), 0);
}

TEST_F(NewGameOrder, TheVersusQuestionStartsOnlyOnceThePopupHasDisappeared) {
    versus->New();
    EXPECT_TRUE(loader.requests.empty());
    // This call carries out the choice made by New and uses it up, so the later one below finds
    // none.
    versusState->EndDesappear();
    ASSERT_EQ(loader.requests.size(), 1u);
    EXPECT_TRUE(loader.requests[0].goGameBefore);
    EXPECT_EQ(GameManager::Instance()->gameType, GameType::VERSUS);
    // A second end (the popup shown and hidden again by Back) starts nothing more.
    versus->Revert();
    versusState->EndDesappear();
    EXPECT_EQ(loader.requests.size(), 1u);
}

}  // namespace
}  // namespace veka::test
