/*
 * Loads real scenes, sends Back through the input layer and checks who answers it: a queued popup
 * first, then the scene's default navigation, or nobody while the button is locked. A test opens a
 * level, may queue a popup, presses Back and then looks at the active scene and the number of
 * popup notices. The popup stack, the lock and the default are reached through static calls on
 * NavigationManager, so the tests and the scenes share them.
 */
#include "SceneWorld.h"
#include "platform/input/Input.h"
#include "common/PreferenceKeys.h"
#include "platform/services/Preferences.h"
#include "scenes/BackToSelectCharacter.h"
#include "scenes/Navigation.h"
#include "scenes/NavigationManager.h"

namespace veka::test {
namespace {

class NavigationTest : public SceneWorld {
protected:
    void Open(Level level) {
        loader->RunLevel(level, LevelManager::LoadType::NORMAL, false);
        StepFrames(2);
        // A failed assertion leaves only this helper; the calling test would go on in the wrong
        // scene.
        ASSERT_TRUE(IsActive(level));
    }
    /// Presses and releases Back, feeding input one frame at a time as the window backend does.
    void Back() {
        for (bool down : {true, false}) {
            Input::BeginFrame();
            Input::Key(KeyCode::Escape, down);
            Step();
        }
        // Two quiet frames follow, so that a scene change asked for by the key can finish before
        // the caller looks.
        for (int i = 0; i < 2; ++i) {
            Input::BeginFrame();
            Step();
        }
    }
    Navigation* OpenPopup() {
        auto* popup = GameObject::Create("Popup")->AddComponent<Navigation>();
        // Counts the notice of a pop, not the pop itself: DequeueNavigation(false) removes the
        // popup and leaves this at 0.
        popup->OnDequeueNavigation.AddListener([this] { ++closed; });
        popup->EnqueueNavigation();
        return popup;
    }
    int closed = 0;
};

TEST_F(NavigationTest, BackClosesTheOpenPopupFirstThenLeavesTheScene) {
    Open(Level::OPTION);
    OpenPopup();
    Back();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(IsActive(Level::OPTION));
    Back();
    EXPECT_TRUE(IsActive(Level::MAIN));
}

TEST_F(NavigationTest, LockedBackDoesNothing) {
    Open(Level::OPTION);
    OpenPopup();
    NavigationManager::LockBackButton(true);
    Back();
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(NavigationManager::Count(), 1u);
    NavigationManager::LockBackButton(false);
    Back();
    EXPECT_EQ(closed, 1);
}

TEST_F(NavigationTest, EmptyStackAlwaysReachesTheDefault) {
    Open(Level::OPTION);
    Navigation* popup = OpenPopup();
    popup->DequeueNavigation(false);  // hidden by code: popped without notice
    EXPECT_EQ(closed, 0);
    // With the popup gone the stack is empty, so this call falls through to the scene's default,
    // which leads from OPTION to MAIN.
    NavigationManager::DequeueNavigation(false);
    StepFrames(2);
    EXPECT_TRUE(IsActive(Level::MAIN));
}

TEST_F(NavigationTest, BackToSelectCharacterOnlyBeforeAnyMission) {
    GameManager* game = GameManager::Instance();
    game->ResetStartGame();
    game->AddPlayer(0, PlayerType::HUMAN);
    game->AddPlayer(1, PlayerType::BOT);
    Preferences::SetInt(PreferenceKeys::DisplaySelectMissionTutorial, 0);  // the first-visit card takes Back first
    Open(Level::COMPETITION);
    Back();
    EXPECT_TRUE(IsActive(Level::CHARACTER));
    EXPECT_EQ(game->GetPlayerCount(), 0);

    game->AddPlayer(0, PlayerType::HUMAN);
    game->SelectFirstPlayer();
    // Once a score is recorded a mission counts as played, and Back no longer leads to character
    // selection.
    game->SetCurrentPlayerMissionScore(MissionType::SHURIKEN, 0, 100);
    Open(Level::COMPETITION);
    auto* back = dynamic_cast<BackToSelectCharacter*>(NavigationManager::DefaultNavigation());
    ASSERT_NE(back, nullptr);
    const auto home = back->onceStarted;
    // With onceStarted empty, Back has nothing to run after a played mission and the scene stays;
    // the saved copy is put back below.
    back->onceStarted.reset();
    Back();
    EXPECT_TRUE(IsActive(Level::COMPETITION));
    // The game's table leads home instead, as the screen's Main menu control does.
    back->onceStarted = home;
    Back();
    EXPECT_TRUE(IsActive(Level::MAIN));
}

TEST_F(NavigationTest, BackToPrincipalMenuOnlyFromCharacterSelection) {
    Open(Level::CHARACTER);
    loader->LevelMap.Remove(Level::PODIUM);  // a level without a scene: the last request changes, the loader stays idle
    loader->RunLevel(Level::PODIUM, LevelManager::LoadType::NORMAL, false);
    ASSERT_FALSE(loader->IsRunning());
    Back();
    EXPECT_TRUE(IsActive(Level::CHARACTER));
    loader->RunLevel(Level::CHARACTER, LevelManager::LoadType::NORMAL, false);  // the active scene: not reloaded
    Back();
    EXPECT_TRUE(IsActive(Level::MAIN));
}

}  // namespace
}  // namespace veka::test
