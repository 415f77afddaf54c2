/*
 * Drives the tournament controller together with the real popups when a mission already played is
 * run again, which costs a lucky card. RunMission either puts a question or a notice on the
 * interface canvas, or goes ahead at once, depending on the cards left and the stored "never ask"
 * choice. The tests press the popup's buttons and then look at the loader, the player's agreement,
 * the preferences and the Back stack.
 */
#include <gtest/gtest.h>

#include "popups/AskUseLuckyCardPopup.h"
#include "popups/NoLuckCardPopup.h"
#include "popups/PopupManager.h"
#include "mission/InterfaceManager.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/NavigationManager.h"
#include "tournament/TournamentTestWorld.h"

namespace veka {
namespace {

/// The tournament controller asking the real popup service before a paid replay.
class LuckyCardReplayTest : public test::TournamentWorld {
protected:
    void SetUp() override {
        AnimationSystem::Install(*engine);
        // A "never ask again" stored by another test would suppress the question, so preferences
        // are wiped before anything is created.
        Preferences::DeleteAll();
        NavigationManager::ResetNavigation();
        manager = GameObject::Create("Popups")->AddComponent<PopupManager>();
        MakeInterface();
        StartGame(GameType::TOURNAMENT, {0});
        game->SelectFirstPlayer();
        game->SelectCompetition(0);
        // Mission 0 gets a score so that running it counts as a replay and needs a card.
        game->SetCurrentPlayerMissionScore(MissionType::SHURIKEN, 0, 400);
    }
    /// The interface root of the current scene (loading a scene outside a frame replaces it at once).
    void MakeInterface() {
        {
            Scene::BuildScope scope;
            GameObject* go = GameObject::Create("Interface");
            go->AddComponent<RectTransform>();
            auto* c = go->AddComponent<Canvas>();
            go->AddComponent<InterfaceManager>()->canvas = Ref<Canvas>(c);
            canvas = go->transform();
        }
    }
    // Searches the current canvas at each call, as MakeInterface may have replaced it. Null means
    // that no question is shown.
    AskUseLuckyCardPopup* Question() const {
        return canvas->gameObject()->GetComponentInChildren<AskUseLuckyCardPopup>();
    }

    PopupManager* manager = nullptr;
    Transform* canvas = nullptr;
};

TEST_F(LuckyCardReplayTest, YesReplaysTheMissionWithTheCardAgreedTo) {
    game->RunMission(0);
    AskUseLuckyCardPopup* popup = Question();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->numberLuckyCardText->text, "20");
    // Asking alone loads nothing; the mission starts when Yes is pressed.
    EXPECT_FALSE(loader->IsRunning());
    popup->validateButton->Press();
    EXPECT_TRUE(loader->IsRunning());
    EXPECT_EQ(loader->GetCurrentLevel(), Level::OTAGE);
    EXPECT_TRUE(game->GetPlayer(0)->AskToUseLuckCard());
    // The default of -1 tells a stored 0 (keep asking) from a key that was never written.
    EXPECT_EQ(Preferences::GetInt("AskUseLuckyCardPopup", -1), 0);
}

TEST_F(LuckyCardReplayTest, NoLoadsNothingAndSpendsNothing) {
    game->RunMission(0);
    Question()->cancelButton->Press();
    EXPECT_FALSE(loader->IsRunning());
    EXPECT_FALSE(game->GetPlayer(0)->AskToUseLuckCard());
    // Pressing No also takes the popup off the Back stack.
    EXPECT_EQ(NavigationManager::Count(), 0u);
}

TEST_F(LuckyCardReplayTest, NeverAgainReplaysNowAndLaterWithoutAsking) {
    game->RunMission(0);
    AskUseLuckyCardPopup* popup = Question();
    popup->_toggleNeverDisplay->SetIsOn(true);
    popup->validateButton->Press();
    EXPECT_TRUE(loader->IsRunning());
    EXPECT_EQ(Preferences::GetInt("AskUseLuckyCardPopup"), 1);

    // Spends the agreed card, 20 down to 19. Agreeing alone spends nothing, which is why the count
    // is still 19 after the second run.
    game->CurrentPlayerUsedLuckyCard();
    // Loading the mission replaced the scene and its interface, so the second run needs a new
    // canvas to search.
    MakeInterface();
    game->RunMission(0);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_TRUE(game->GetPlayer(0)->AskToUseLuckCard());  // accepted at once
    EXPECT_EQ(game->GetPlayer(0)->NumberLuckyCard(), 19);
}

TEST_F(LuckyCardReplayTest, WithoutCardsTheNoticeIsShownAndNothingLoads) {
    // Uses up all 20 cards the player starts with.
    game->GetPlayer(0)->UsedLuckyCard(20);
    game->RunMission(0);
    EXPECT_EQ(Question(), nullptr);
    auto* notice = canvas->gameObject()->GetComponentInChildren<NoLuckCardPopup>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(NavigationManager::Top(), notice);
    EXPECT_FALSE(loader->IsRunning());
}

}  // namespace
}  // namespace veka
