/*
 * Plays the hub's competition and mission lists as a player would, with simulated taps and keys,
 * and checks what cells, buttons, banners and popups show. A test starts a game with NewGame,
 * writes scores straight onto the players, and only then opens the screen, because the expected
 * texts, ranks and locks depend on those scores. Tests that change the players afterwards open the
 * screen again before they read the result. The end of a tournament has its own table of cases,
 * where place, difficulty, cards and an earlier last chance decide between an offer and the
 * podium.
 */
#include "HubWorld.h"
#include "kit/ScrollbarIncrementer.h"
#include "menus/MenuMissionManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "scenes/NavigationManager.h"
#include "menus/KeyboardNavigation.h"
#include "popups/AbilityPopup.h"
#include "popups/LastChancePopup.h"

namespace veka::test {
namespace {

class CompetitionScreen : public HubWorld {
protected:
    // Marks the tutorials as seen before a test opens the screen; an open tutorial would leave the
    // controls behind it without interaction. The tutorial test deletes the keys again.
    CompetitionScreen() { TutorialsSeen(); }

    /// Bots 100 a mission, the human 500, and `ahead` bots 900: the human's place is `ahead` + 1.
    void Standings(uint32_t human, int ahead) {
        // This has to come first: it writes every visible mission of every participant, so run
        // later it would put the raised bots back to 100.
        EveryonePlayedAll(100, 500);
        int raised = 0;
        for (const auto& p : Game().GetPlayerListSort())
            if (p->Type() == PlayerType::BOT && raised < ahead) {
                // With `ahead` = 2, the first two bots met in the list go from 100 to 900 a
                // mission, above the human's 500, while the other bots stay below it. The human is
                // then third.
                ++raised;
                for (const Competition& c : Game().Competitions())
                    for (uint32_t m = 0; m < c.VisibleMissionCount(); ++m) Score(p->Id(), c.Type(), m, 900);
            }
        (void)human;
    }
    // Reads the popup group's interactable flag; a popup that can't be found, or has no group,
    // counts as no offer.
    static bool LastChanceOffered() {
        GameObject* popup = Find("LastChancePopup");
        auto* group = popup ? popup->GetComponent<CanvasGroup>() : nullptr;
        return group && group->interactable;
    }
};

// Kunai gets scores from all seven participants, so its empty places can only come from the
// competition being invisible, not from a human who has yet to play.
TEST_F(CompetitionScreen, AnInvisibleCompetitionReadsComingSoonHasNoActionAndStillCountsInThePager) {
    NewGame(GameType::TOURNAMENT, {2});
    Game()._competitions[3]._isVisible = false;  // Kunai, on the first page
    Score(2, MissionType::KUNAI, 0, 800);
    // The human is 2, so the bots listed skip that id; scoring 2 here would overwrite the 800.
    for (uint32_t bot : {0u, 1u, 3u, 4u, 5u, 6u}) Score(bot, MissionType::KUNAI, 0, 300);
    OpenCompetition();

    CellCompetition& kunai = CompetitionRow(3);
    EXPECT_FALSE(kunai.Visible());
    EXPECT_EQ(kunai.score->text, Term("Epreuves/ComingSoon"));
    EXPECT_FALSE(kunai.profile_button->IsInteractable());
    // The place itself stays active and only its rank and portrait are switched off, so both
    // levels are checked.
    for (int k = 0; k < 3; ++k) {
        const CellCompetitor& place = kunai.cellCompetitors[size_t(k)];
        EXPECT_TRUE(place.parent->activeSelf());
        EXPECT_FALSE(place.rank->gameObject()->activeSelf());
        EXPECT_FALSE(place.profile_image->gameObject()->activeSelf());
    }
    // Seven elements, with the invisible competition among them.
    EXPECT_EQ(Screen()._scrollbar_competitions->NbElement(), 7.f);
    // The tap lands on the button's centre although it is not interactable; no competition may
    // become current and the list has to stay.
    Click("Competition3/Select");
    EXPECT_FALSE(Game().GetCurrentCompetition());
    EXPECT_TRUE(Shown("BodyCompetitions"));

    // A visible competition of the same screen reads its score and maximum.
    EXPECT_EQ(CompetitionRow(0).score->text, "0 / 4000");
}

// Checks the hidden mission twice: through its disabled button, and by calling the cell directly.
TEST_F(CompetitionScreen, AHiddenMissionShowsItsPadlockNoScoreAndCannotBeStarted) {
    NewGame(GameType::TOURNAMENT, {2});
    OpenCompetition();
    Click("Competition1/Select", 1.f);  // Bow: its last mission is hidden
    ASSERT_TRUE(Shown("BodyMissions"));
    CellMission& hidden = MissionRow(4);
    EXPECT_TRUE(hidden.locked());
    EXPECT_TRUE(hidden._locked_object->activeSelf());
    EXPECT_FALSE(hidden._mission_button->IsInteractable());
    EXPECT_EQ(hidden._score->text, "");
    EXPECT_FALSE(MissionRow(0).locked());
    EXPECT_EQ(MissionRow(0)._score->text, "0 / 1000");

    Click("Mission4/Select", 1.f);
    EXPECT_TRUE(IsActive(Level::COMPETITION));
    EXPECT_FALSE(Game().GetCurrentMission());
    // Calling RunMission skips the button, so the cell itself has to refuse. The second that
    // follows gives a wrongly started scene change time to show.
    hidden.RunMission();
    RunFor(1.f);
    EXPECT_TRUE(IsActive(Level::COMPETITION));
}

// NewGame hands the other characters to AddPlayer as bots in training too, yet the profile has to
// read 1/1. A dash stands where a tournament shows a number: "- / 1000" instead of "0 / 1000".
TEST_F(CompetitionScreen, TrainingShowsOneOfOneNoScoreNoCardsNoShareNoRanking) {
    NewGame(GameType::TRAINING, {0});
    OpenCompetition();
    EXPECT_EQ(TextOf("ProfileRank"), "1/1");
    EXPECT_EQ(TextOf("ProfileScore"), "-");
    // The card is hidden through its group's alpha while its object stays active, so Shown would
    // still report it as shown.
    EXPECT_EQ(Find("LuckyCard")->GetComponent<CanvasGroup>()->alpha(), 0.f);
    EXPECT_FALSE(Interactable("Share"));
    EXPECT_FALSE(Interactable("Ranking"));
    EXPECT_TRUE(Shown("RankingPadlock"));
    Click("Competition0/Select", 1.f);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(MissionRow(k)._score->text, "- / 1000") << k;
}

// Human 3 and bot 0 both total 500, earned in different competitions. The tie doesn't share a
// rank: the human gets 1 and the bot 2, although the bot has the lower id.
TEST_F(CompetitionScreen, EqualTotalsGetConsecutiveRanksWithTheHumanFirst) {
    NewGame(GameType::TOURNAMENT, {3});
    Score(3, MissionType::BOW, 0, 500);
    Score(0, MissionType::SHURIKEN, 1, 500);  // the first bot, equal
    Score(1, MissionType::SWORD, 0, 100);
    OpenCompetition();
    ASSERT_TRUE(Interactable("Ranking"));
    EXPECT_EQ(RankingName(0), "Blackstorm");
    EXPECT_EQ(RankingRank(0), "1");
    EXPECT_EQ(RankingName(1), "Ryoko");
    EXPECT_EQ(RankingRank(1), "2");
    EXPECT_EQ(RankingName(2), "Kei");
    // The ranks are checked on the players as well as in the ranking's texts, since both have to
    // tell the same order.
    EXPECT_EQ(Game().GetPlayer(3)->Rank(), 1);
    EXPECT_EQ(Game().GetPlayer(0)->Rank(), 2);
}

// One human's score is not enough to open the ranking. The second human plays another mission of
// the same competition, which unlocks both the ranking and that competition's places.
TEST_F(CompetitionScreen, TheRankingAndASmallPodiumStayLockedUntilEveryHumanHasPlayed) {
    NewGame(GameType::VERSUS, {1, 4});
    Score(1, MissionType::SHURIKEN, 0, 600);
    OpenCompetition();
    EXPECT_FALSE(Interactable("Ranking"));
    EXPECT_TRUE(Shown("RankingPadlock"));
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(CompetitionRow(0).cellCompetitors[size_t(k)].rank->gameObject()->activeSelf());

    Score(4, MissionType::SHURIKEN, 1, 300);
    // The screen is already active here, so this loads it again, and the places are read from the
    // new cells.
    OpenCompetition();
    EXPECT_TRUE(Interactable("Ranking"));
    EXPECT_FALSE(Shown("RankingPadlock"));
    const CellCompetitor& first = CompetitionRow(0).cellCompetitors[0];
    EXPECT_TRUE(first.rank->gameObject()->activeSelf());
    EXPECT_EQ(first.rank->text, "1");
    // Player 1 leads with 600 against 300; the bots have no score.
    EXPECT_EQ(first.id, 1u);
    // Another competition nobody has played keeps its places empty.
    EXPECT_FALSE(CompetitionRow(1).cellCompetitors[0].rank->gameObject()->activeSelf());
}

// One way a tournament can end for the human: `ahead` bots stand above them, so the place is
// `ahead` + 1. `offered` is the expected outcome, where false means that the podium loads.
struct EndCase {
    const char* name;
    int ahead;
    DifficultyMode mode;
    bool noCards;
    bool usedLastChance;
    bool offered;
};

class EndOfTournament : public CompetitionScreen, public ::testing::WithParamInterface<EndCase> {};

// Every mission is played before the screen opens, so the tournament is over and the screen has to
// choose between the popup and the podium.
TEST_P(EndOfTournament, OffersTheLastChanceOrLoadsThePodium) {
    const EndCase& c = GetParam();
    NewGame(GameType::TOURNAMENT, {2}, c.mode);
    Standings(2, c.ahead);
    if (c.noCards) Game().GetPlayer(2)->UsedLuckyCard(100);
    if (c.usedLastChance) Game().GetPlayer(2)->UsedLastChance(true);
    // Starts the competition without OpenCompetition, whose extra second would pass before the
    // wait for the podium begins.
    Game().RunCompetition();
    ASSERT_TRUE(WaitFor(Level::COMPETITION));
    // Looks for the podium for up to 240 frames. A case with an offer uses them all, which also
    // shows that the podium doesn't load behind the popup.
    const bool podium = WaitFor(Level::PODIUM, 4.f);
    EXPECT_EQ(podium, !c.offered);
    if (c.offered) {
        EXPECT_TRUE(LastChanceOffered());
    }
}

// The first row is the basic offer: second place, NINJA, cards left, last chance unused. Each row
// that expects the podium changes one of these conditions, so a failure points to the rule that
// broke. Third place still gets the offer, fourth doesn't.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndOfTournament,
    ::testing::Values(EndCase{"SecondWithACard", 1, DifficultyMode::NINJA, false, false, true},
                      EndCase{"ThirdApprentice", 2, DifficultyMode::APPRENTI, false, false, true},
                      EndCase{"SecondInElite", 1, DifficultyMode::ELITE, false, false, false},
                      EndCase{"SecondWithoutCards", 1, DifficultyMode::NINJA, true, false, false},
                      EndCase{"SecondHavingUsedIt", 1, DifficultyMode::NINJA, false, true, false},
                      EndCase{"First", 0, DifficultyMode::NINJA, false, false, false},
                      EndCase{"Fourth", 3, DifficultyMode::NINJA, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows both answers in one game: Yes puts the player in the last-chance state and swaps the
// title, No goes on to the podium.
TEST_F(CompetitionScreen, TakingTheLastChanceShowsItsBannerAndRefusingItLoadsThePodium) {
    NewGame(GameType::TOURNAMENT, {2});
    Standings(2, 1);
    OpenCompetition();
    ASSERT_TRUE(LastChanceOffered());
    Click("LastChancePopup/Yes", 1.f);
    EXPECT_TRUE(Game().GetPlayer(2)->InLastChanceState());
    EXPECT_TRUE(Shown("TitleLastChance"));
    EXPECT_FALSE(Shown("TitleCompetitions"));
    EXPECT_FALSE(LastChanceOffered());

    // Back on the screen in the last chance: its banner again, no offer.
    OpenCompetition();
    EXPECT_TRUE(Shown("TitleLastChance"));
    EXPECT_FALSE(LastChanceOffered());

    // Ending the state by hand brings the offer back, so that No can be tried without setting up
    // another tournament.
    Game().GetPlayer(2)->InLastChanceState(false);
    OpenCompetition();
    ASSERT_TRUE(LastChanceOffered());
    Click("LastChancePopup/No");
    EXPECT_TRUE(WaitFor(Level::PODIUM, 4.f));
}

// Each notice belongs to one player and one kind: a second visit to the same competition must not
// repeat it, and another player's flags stay untouched.
TEST_F(CompetitionScreen, TheStrengthAndWeaknessNoticesShowOncePerPlayer) {
    NewGame(GameType::VERSUS, {0, 2});  // Ryoko: strong in shuriken, weak in sword; Olivia: strong in kunai
    OpenCompetition();
    auto* notice = Find("AbilityPopup")->GetComponent<AbilityPopup>();
    int shown = 0;
    // Counts displays from here on, so a repeated notice is caught even when it has closed before
    // the check. The screen is not opened again in this test, so the popup and its listener stay
    // in use throughout.
    notice->_onDisplay.AddListener([&shown] { ++shown; });

    Click("Competition0/Select", 1.f);
    EXPECT_EQ(shown, 1);
    EXPECT_NE(notice->characterText->text.find("Shuriken"), std::string::npos);
    EXPECT_TRUE(Game().GetPlayer(0)->SeeForceMessage());
    Back();
    Click("Competition0/Select", 1.f);
    EXPECT_EQ(shown, 1);
    Back();
    Click("Competition2/Select", 1.f);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(Game().GetPlayer(0)->SeeWeakMessage());
    // Olivia's strength is in kunai, which was never opened, and the turn was Ryoko's.
    EXPECT_FALSE(Game().GetPlayer(2)->SeeForceMessage());
}

// Back climbs one level at a time: from the missions to the competitions within the same scene,
// then out of it. No score is written, since the last step needs a game nobody has played.
TEST_F(CompetitionScreen, BackFromTheMissionListReturnsToTheCompetitionListThenToCharacterSelection) {
    NewGame(GameType::TOURNAMENT, {2});
    OpenCompetition();
    EXPECT_TRUE(Shown("Home"));
    Click("Competition0/Select", 1.f);
    ASSERT_TRUE(Shown("BodyMissions"));
    EXPECT_TRUE(Shown("Back"));
    EXPECT_EQ(TextOf("MissionTitle"), "Shuriken");
    Back();
    EXPECT_TRUE(Shown("BodyCompetitions"));
    EXPECT_FALSE(Shown("BodyMissions"));
    EXPECT_TRUE(IsActive(Level::COMPETITION));
    // The back control does the same.
    Click("Competition1/Select", 1.f);
    Click("Back", 1.f);
    EXPECT_TRUE(Shown("BodyCompetitions"));
    // From the competition list, Back leaves for character selection while nobody has played.
    Back();
    EXPECT_TRUE(WaitFor(Level::CHARACTER));
}

// The input stays locked until the panels report the end of their animations; the time bound is
// what frees it when no report comes.
TEST_F(CompetitionScreen, AMenuChangeWhoseAnimationsNeverEndGivesTheInputBackAfterItsBound) {
    NewGame(GameType::TOURNAMENT, {2});
    OpenCompetition();
    // Panels whose clips raise no events: their ends are never heard.
    const auto mute = AnimatorController::Parse(R"({
      "parameters": [{"name": "Appear", "type": "trigger"}, {"name": "Disappear", "type": "trigger"}],
      "clips": {"Still": {"length": 0.2}},
      "layers": [{"states": [{"name": "Shown", "clip": "Still"}, {"name": "Gone", "clip": "Still"}],
                  "anyState": [{"to": "Shown", "conditions": [{"parameter": "Appear"}]},
                               {"to": "Gone", "conditions": [{"parameter": "Disappear"}]}]}]})",
                                                 "data/animators/mute.json");
    // Both panels of every menu get the silent controller, because one left with its own clips
    // could still raise an event.
    for (MenuMission& menu : Find("Competition")->GetComponent<MenuMissionManager>()->menuMissions)
        for (const Ref<Animator>& panel : {menu.title, menu.main}) panel->SetController(mute);
    Click("Competition0/Select", 0.5f);
    // Half a second has passed and the 0.2 second clips are over, so the lock is waiting for their
    // events and not for their length.
    EXPECT_TRUE(NavigationManager::LockBackButton()) << "the change waits for its animations";
    // With the half second already spent, the total lies past the bound.
    RunFor(MenuMissionManager::kTransitionBoundSeconds);
    EXPECT_FALSE(NavigationManager::LockBackButton());
    // One message for the whole change, not one for each panel.
    EXPECT_EQ(log->Count("a menu's animations never ended; its input is given back"), 1u);
}

// The competition is chosen before the scene loads, because the scene opens on the current one.
// Back then has to show the competition list, although this scene never displayed it before.
TEST_F(CompetitionScreen, TheMissionListSceneOpensOnTheChosenCompetitionsMissions) {
    NewGame(GameType::TOURNAMENT, {2});
    Game().SelectCompetition(4);
    LevelManager::Instance()->RunLevel(Level::MISSION, LoadType::NORMAL, false);
    ASSERT_TRUE(WaitFor(Level::MISSION));
    RunFor(1.f);
    EXPECT_TRUE(Shown("BodyMissions"));
    EXPECT_EQ(TextOf("MissionTitle"), "Blowgun");
    Back();
    EXPECT_TRUE(Shown("BodyCompetitions"));
}

// Nothing here asks for a save: the file read back can only come from opening the screen.
TEST_F(CompetitionScreen, TheSaveIsWrittenWheneverTheScreenOpens) {
    NewGame(GameType::TOURNAMENT, {2});
    Score(2, MissionType::SWORD, 1, 640);
    Game().RunCompetition();
    ASSERT_TRUE(WaitFor(Level::COMPETITION));
    const auto saved = SaveManager::SaveLoad::LoadLocalSave();
    ASSERT_TRUE(saved);
    // GetSoloPlayers takes no argument, so the save read from disk is put in place first; the
    // players checked below then come from the file.
    SaveManager::SaveLoad::savedGames = saved;
    const auto players = SaveManager::SaveLoad::GetSoloPlayers();
    ASSERT_TRUE(players);
    const auto* humans = players->Find(PlayerType::HUMAN);
    // The lookup can fail at three points: no entry for humans, an empty one, or no player 2. All
    // are ruled out before the score is read.
    ASSERT_TRUE(humans && *humans && (*humans)->Find(2));
    EXPECT_EQ((*(*humans)->Find(2))->GetMissionScore(MissionType::SWORD, 1), 640);
}

// Each game type keeps its own seen flag, so each key is deleted just before its part. The three
// parts close the tutorial in different ways: its button, the keyboard and Back.
TEST_F(CompetitionScreen, TheTutorialShowsOnTheFirstVisitOfEachGameTypeUntilDismissed) {
    Preferences::DeleteKey(PreferenceKeys::DisplaySelectMissionTutorial);
    NewGame(GameType::TOURNAMENT, {2});
    OpenCompetition();
    ASSERT_TRUE(Shown("Tutorial"));
    EXPECT_FALSE(Interactable("Home"));  // the screen waits behind it
    // Understood closes it on any page; the pages stop at the last one instead of looping.
    EXPECT_TRUE(Shown("TutorialDone"));
    EXPECT_FALSE(Shown("TutorialPrevious"));
    int pages = 1;
    // Counts pages until Next disappears: three pages take two clicks and end with 3. If the pages
    // looped, Next would stay and the count would stop at 8, which fails the check below.
    for (; pages < 8 && Shown("TutorialNext"); ++pages) Click("TutorialNext");
    EXPECT_GT(pages, 1);
    EXPECT_LT(pages, 8);
    EXPECT_TRUE(Shown("TutorialPrevious"));
    Click("TutorialDone");
    EXPECT_FALSE(Shown("Tutorial"));
    EXPECT_TRUE(Interactable("Home"));
    // The default of -1 tells a missing key from the stored 0.
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::DisplaySelectMissionTutorial, -1), 0);
    OpenCompetition();
    EXPECT_FALSE(Shown("Tutorial"));

    // The keyboard dismisses it too.
    Preferences::DeleteKey(PreferenceKeys::DisplaySelectMissionTutorial_versus);
    NewGame(GameType::VERSUS, {2, 5});
    OpenCompetition();
    ASSERT_TRUE(Shown("Tutorial"));
    auto* keys = Find("Competition")->GetComponent<KeyboardNavigation>();
    Key(KeyCode::Tab);
    // Tabs until the closing button has the focus, at most six more times, so a focus that never
    // gets there fails the test instead of hanging it.
    for (int i = 0; i < 6 && keys->focused()->gameObject()->name() != "TutorialDone"; ++i) Key(KeyCode::Tab);
    Key(KeyCode::Return);
    EXPECT_FALSE(Shown("Tutorial"));
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::DisplaySelectMissionTutorial_versus, -1), 0);

    // Back closes it too, and only it: the screen stays.
    Preferences::DeleteKey(PreferenceKeys::DisplaySelectMissionTutorial_training);
    NewGame(GameType::TRAINING, {2});
    OpenCompetition();
    ASSERT_TRUE(Shown("Tutorial"));
    Key(KeyCode::Escape);
    EXPECT_FALSE(Shown("Tutorial"));
    EXPECT_TRUE(Interactable("Home"));
    EXPECT_TRUE(IsActive(Level::COMPETITION));
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::DisplaySelectMissionTutorial_training, -1), 0);
}

// The toggles are numbered by the humans' order and not by id: Turn0 is player 1 and Turn1 is
// player 4.
TEST_F(CompetitionScreen, TheVersusSwitchMakesEitherHumanCurrentAndTheTurnPassesOnEachVisit) {
    NewGame(GameType::VERSUS, {1, 4});
    OpenCompetition();
    EXPECT_TRUE(Shown("Versus"));
    EXPECT_EQ(Game().CurrentTurnPlayerId(), 1);
    EXPECT_EQ(TextOf("ProfileName"), "Kei");
    EXPECT_TRUE(Find("Turn0")->GetComponent<Toggle>()->isOn());
    Click("Turn1");
    EXPECT_EQ(Game().CurrentTurnPlayerId(), 4);
    EXPECT_EQ(TextOf("ProfileName"), "Hanzo");
    EXPECT_FALSE(Find("Turn0")->GetComponent<Toggle>()->isOn());
    Click("Turn1");  // the current one stays chosen
    EXPECT_TRUE(Find("Turn1")->GetComponent<Toggle>()->isOn());
    OpenCompetition();
    // Player 4 held the turn before this visit, so it passes round to player 1.
    EXPECT_EQ(Game().CurrentTurnPlayerId(), 1);
}

// Goes through the list with the keyboard alone, until Return opens the focused competition.
TEST_F(CompetitionScreen, TheKeyboardChoosesACompetitionAndBacksOut) {
    NewGame(GameType::TOURNAMENT, {2});
    OpenCompetition();
    auto* keys = Find("Competition")->GetComponent<KeyboardNavigation>();
    Key(KeyCode::Tab);  // shows the focus
    // The competitions' buttons share the name "Select", so the first one reached will do. The
    // assertion below keeps Return from pressing some other control.
    for (int i = 0; i < 40 && keys->focused()->gameObject()->name() != "Select"; ++i) Key(KeyCode::Tab);
    ASSERT_EQ(keys->focused()->gameObject()->name(), "Select");
    Key(KeyCode::Return);
    RunFor(1.f);
    EXPECT_TRUE(Shown("BodyMissions"));
    Back();
    EXPECT_TRUE(Shown("BodyCompetitions"));
}

}  // namespace
}  // namespace veka::test
