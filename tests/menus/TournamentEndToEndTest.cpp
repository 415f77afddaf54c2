#include <map>

#include "menus/PlaceholderGameplay.h"
#include "mission/GameplayManager.h"
#include "MenuWorld.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"
#include "tournament/Player.h"

namespace veka::test {
namespace {

/// Whole games played as a player plays them: clicks on elements found by name, through the input
/// simulator, from the main menu to the credits. The trials are still placeholders, ended from their
/// pause panel with the best score.
class WholeGame : public MenuWorld {
protected:
    /// The scores the missions ended with, by the player who played them.
    std::map<int32_t, int32_t> scored;

    static constexpr int kRowsShown = 4;

    /// Each participant's score in each mission, to compare games across a restart.
    using Scores = std::map<uint32_t, std::vector<int32_t>>;

    static bool Displayed(const char* popup) {
        GameObject* go = Find(popup);
        auto* group = go ? go->GetComponent<CanvasGroup>() : nullptr;
        return group && group->interactable;
    }

    /// Leaves the first-visit explanation and any taunt, as a player reading them would.
    void ReadWhatIsShown() {
        if (Shown("Tutorial")) {
            for (int i = 0; i < 8 && !Shown("TutorialDone"); ++i) Click("TutorialNext", 0.2f);
            Click("TutorialDone");
        }
        if (Displayed("ProvocationPopup")) Click("ProvocationPopup/Close");
    }

    /// Chooses mission `mission` of competition `competition` on the competition screen, ends the trial with
    /// its best score and leaves the end panel; true when that panel led to the podium.
    bool PlayMission(int competition, int mission) {
        ReadWhatIsShown();
        for (int i = 0; i + kRowsShown <= competition; ++i) Click("CompetitionsDown", 0.2f);
        Click("Competition" + std::to_string(competition) + "/Select", 1.f);
        Click("Mission" + std::to_string(mission) + "/Select", 0.2f);
        const int32_t player = GameManager::Instance()->CurrentTurnPlayerId();
        const auto chosen = GameManager::Instance()->GetCurrentMission();
        EXPECT_TRUE(chosen) << competition << " " << mission;
        if (!chosen) return false;
        EXPECT_TRUE(WaitFor(chosen->level, 5.f)) << EnumName(chosen->level);
        RunFor(0.3f);
        if (dynamic_cast<PlaceholderGameplay*>(GameplayManager::Current())) {
            Click("Pause");
            EXPECT_TRUE(Shown("Chooser"));
            for (int i = 0; i < 4; ++i) Click("ScoreMore", 0.1f);
            Click("EndTrial", 1.f);
            if (GameplayManager* g = GameplayManager::Current()) scored[player] += g->GetTotalScore();
        } else {
            // A trial that is built: its own tests play it; here it is won through its controller.
            EXPECT_NE(GameplayManager::Current(), nullptr);
            if (!GameplayManager::Current()) return false;
            GameplayManager::Current()->PlayGame();
            RunFor(0.1f);
            GameplayManager::Current()->EndGame(EndingType::WIN);
            RunFor(1.5f);
            if (GameplayManager* g = GameplayManager::Current()) scored[player] += g->GetTotalScore();
        }
        if (Shown("PausePopup/Podium")) {
            Click("PausePopup/Podium");
            return true;
        }
        Click("PausePopup/BackToCompetition");
        EXPECT_TRUE(WaitFor(Level::COMPETITION));
        RunFor(1.f);
        return false;
    }

    /// The visible missions of the competitions that count for the end of the tournament, in screen order.
    static std::vector<std::pair<int, int>> Missions() {
        std::vector<std::pair<int, int>> all;
        for (const Competition& c : GameManager::Instance()->Competitions())
            if (c.isActive() && c.isVisible())
                for (uint32_t m = 0; m < c.VisibleMissionCount(); ++m) all.emplace_back(int(c.Id()), int(m));
        return all;
    }

    static Scores ScoresNow() {
        Scores scores;
        for (const auto& p : GameManager::Instance()->GetPlayerListSort())
            for (const Competition& c : GameManager::Instance()->Competitions())
                for (uint32_t m = 0; m < c.VisibleMissionCount(); ++m) scores[p->Id()].push_back(p->GetMissionScore(c.Type(), m));
        return scores;
    }

    void NewTournament(int cell) {
        OpenMainMenuFromTheStart();
        Click("TournamentNew");
        Click("NewGamePopup/Continue", 1.f);
        ASSERT_TRUE(WaitFor(Level::CHARACTER));
        StepFrames(2);
        Click("Cell" + std::to_string(cell));
        Click("Validate");
        ASSERT_TRUE(WaitFor(Level::COMPETITION));
        RunFor(1.f);
    }

    static size_t StoredHumans(const std::shared_ptr<PlayerDictionary>& players) {
        const auto* humans = players ? players->Find(PlayerType::HUMAN) : nullptr;
        return humans && *humans ? (*humans)->size() : 0;
    }
};

TEST_F(WholeGame, ATournamentFromTheMainMenuToThePodiumTheEndingTheCreditsAndBack) {
    NewTournament(2);
    const auto missions = Missions();
    ASSERT_EQ(missions.size(), 19u);
    bool podium = false;
    for (size_t k = 0; k < missions.size() && !podium; ++k) {
        podium = PlayMission(missions[k].first, missions[k].second);
        EXPECT_EQ(podium, k + 1 == missions.size()) << k;
    }
    ASSERT_TRUE(podium);
    ASSERT_TRUE(WaitFor(Level::PODIUM, 5.f));
    auto human = GameManager::Instance()->GetPlayer(2);
    EXPECT_EQ(human->TotalScore(), scored[2]);
    EXPECT_EQ(human->GetNumberMissionPlayed(), 19);
    EXPECT_EQ(GameManager::Instance()->GetPlayerListSort().front()->Id(), 2u);

    RunFor(3.f);
    Click("Movie");
    ASSERT_TRUE(WaitFor(Level::ENDING));
    RunFor(1.f);
    sim->Tap({640, 360});
    ASSERT_TRUE(WaitFor(Level::CREDIT, 5.f));
    bool home = false;
    for (int i = 0; i < 40 && !home; ++i) {
        RunFor(0.25f);
        sim->Tap({640, 360});
        home = WaitFor(Level::MAIN, 0.25f);
    }
    ASSERT_TRUE(home);

    // The finished tournament cannot be continued, here or after a restart.
    EXPECT_EQ(StoredHumans(SaveManager::SaveLoad::GetSoloPlayers()), 0u);
    SaveManager::SaveLoad::savedGames = SaveManager::SaveLoad::LoadLocalSave();
    EXPECT_EQ(StoredHumans(SaveManager::SaveLoad::GetSoloPlayers()), 0u);
}

TEST_F(WholeGame, AVersusGameToThePodium) {
    OpenMainMenuFromTheStart();
    Click("Versus");
    ASSERT_TRUE(WaitFor(Level::CHARACTER));
    StepFrames(2);
    Click("Cell1");
    Click("Validate");
    Click("Cell4");
    Click("Validate");
    ASSERT_TRUE(WaitFor(Level::COMPETITION));
    RunFor(1.f);

    bool podium = false;
    for (const auto& [competition, mission] : Missions())
        for (uint32_t turn : {1u, 4u}) {
            if (podium) break;
            EXPECT_EQ(GameManager::Instance()->CurrentTurnPlayerId(), int32_t(turn));
            podium = PlayMission(competition, mission);
        }
    ASSERT_TRUE(podium);
    ASSERT_TRUE(WaitFor(Level::PODIUM, 5.f));
    EXPECT_EQ(GameManager::Instance()->GetPlayer(1)->TotalScore(), scored[1]);
    EXPECT_EQ(GameManager::Instance()->GetPlayer(4)->TotalScore(), scored[4]);
    EXPECT_EQ(scored[1], scored[4]);
    // Equal totals: the first human takes the first place and plays the winner's ending.
    EXPECT_EQ(GameManager::Instance()->GetPlayerListSort().front()->Id(), 1u);
    RunFor(3.f);
    EXPECT_TRUE(Find("Movie")->GetComponent<Selectable>()->IsInteractable());
}

TEST_F(WholeGame, AQuitTournamentContinuesFromTheMainMenuWithEveryScore) {
    NewTournament(3);
    const auto missions = Missions();
    for (size_t k = 0; k < 3; ++k) ASSERT_FALSE(PlayMission(missions[k].first, missions[k].second));
    const Scores before = ScoresNow();
    ASSERT_EQ(GameManager::Instance()->GetPlayer(3)->GetNumberMissionPlayed(), 3);

    StartEngine(true);
    OpenMainMenuFromTheStart();
    ASSERT_TRUE(Shown("TournamentLoad"));
    Click("TournamentLoad");
    Click("TournamentPopup/Continue");
    ASSERT_TRUE(WaitFor(Level::COMPETITION));
    RunFor(1.f);
    EXPECT_EQ(ScoresNow(), before);
    EXPECT_EQ(TextOf("ProfileName"), "Blackstorm");
    EXPECT_EQ(TextOf("ProfileScore"), "3000");

    ASSERT_FALSE(PlayMission(missions[3].first, missions[3].second));
    auto human = GameManager::Instance()->GetPlayer(3);
    EXPECT_EQ(human->GetNumberMissionPlayed(), 4);
    EXPECT_EQ(human->TotalScore(), 4000);
}

}  // namespace
}  // namespace veka::test
