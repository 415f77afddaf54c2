#include "HubWorld.h"
#include "app/SceneRegistry.h"
#include "menus/PlaceholderGameplay.h"
#include "scenes/SceneTable.h"

namespace veka::test {
namespace {

/// A trial whose level is not built yet, played from the competition screen: every level of the game is built,
/// so `level` stands for one that is not, as a level row without a builder opens it.
class PlaceholderMission : public HubWorld {
protected:
    PlaceholderMission() { TutorialsSeen(); }
    void StartMission(uint32_t competition, uint32_t mission, Level level) {
        const int32_t* index = SceneRegistry::Table().LevelMap.Find(level);
        ASSERT_NE(index, nullptr);
        engine->scenes().Register(*index, std::string(EnumName(level)),
                                  [level](Scene& s) { SceneRegistry::BuildPlaceholder(s, level); });
        NewGame(GameType::TOURNAMENT, {2});
        OpenCompetition();
        Game().SelectCompetition(competition);
        Game().RunMission(mission);
        ASSERT_TRUE(WaitFor(Game().GetCurrentMission()->level, 5.f));
        RunFor(0.5f);
    }
    static PlaceholderGameplay& Gameplay() { return *Find("GameplayManager")->GetComponent<PlaceholderGameplay>(); }
};

TEST_F(PlaceholderMission, SaysWhatItIsAndEndsFromItsPausePanelWithTheChosenScore) {
    StartMission(4, 1, Level::MERCENAIRE);  // Blowgun: the village
    EXPECT_TRUE(IsActive(Level::MERCENAIRE));
    EXPECT_EQ(TextOf("Title"), Term("Epreuves/Mercenaire_1"));
    EXPECT_EQ(TextOf("Message"), Term("Placeholder/Building"));
    Click("Pause");
    EXPECT_TRUE(Gameplay().IsPaused());
    ASSERT_TRUE(Shown("Chooser"));
    EXPECT_EQ(TextOf("ScoreValue"), "800");
    Click("ScoreLess");
    Click("ScoreLess");
    EXPECT_EQ(TextOf("ScoreValue"), "700");
    Click("EndTrial", 1.f);
    auto olivia = Game().GetPlayer(2);
    EXPECT_TRUE(olivia->isMissionPlayed(MissionType::BLOWGUN, 1));
    EXPECT_EQ(olivia->GetMissionScore(MissionType::BLOWGUN, 1), 700);
    // The end panel, without the chooser; the bots have their scores of this mission.
    EXPECT_TRUE(Shown("PausePopup/BackToCompetition"));
    EXPECT_FALSE(Shown("Chooser"));
    EXPECT_TRUE(Game().GetPlayer(0)->isMissionPlayed(MissionType::BLOWGUN, 1));
    Click("PausePopup/BackToCompetition");
    EXPECT_TRUE(WaitFor(Level::COMPETITION));
}

TEST_F(PlaceholderMission, ALossScoresNothingAndTheKeyboardEndsItToo) {
    StartMission(3, 0, Level::PIRATE);  // Kunai: the pirates
    Key(KeyCode::Escape);  // Back pauses the mission
    ASSERT_TRUE(Shown("Chooser"));
    Click("Lose/Box");
    EXPECT_EQ(TextOf("ScoreValue"), "0");
    EXPECT_FALSE(Interactable("ScoreMore"));
    Click("EndTrial", 1.f);
    EXPECT_TRUE(Game().GetPlayer(2)->isMissionPlayed(MissionType::KUNAI, 0));
    EXPECT_EQ(Game().GetPlayer(2)->GetMissionScore(MissionType::KUNAI, 0), 0);
    // The end panel stays: Back cannot close it.
    Key(KeyCode::Escape);
    EXPECT_TRUE(Shown("PausePopup/BackToMission"));
    Click("PausePopup/BackToMission");
    ASSERT_TRUE(WaitFor(Level::MISSION));
    RunFor(1.f);
    EXPECT_TRUE(Shown("BodyMissions"));
    EXPECT_EQ(MissionRow(0)._score->text, "0 / 1000");
}

}  // namespace
}  // namespace veka::test
