/*
 * Plays the game as a user would, from the first scene through the main menu and character
 * selection to the competition screen, by simulated taps or keys. The checks then read the
 * GameManager: the game type, the number of humans and bots, and who holds which character. Scene
 * changes are awaited with an asserted WaitFor, because elements are looked up by name and can be
 * found only once their scene is there.
 */
#include "MenuWorld.h"
#include "menus/KeyboardNavigation.h"
#include "platform/ui/Selectable.h"

namespace veka::test {
namespace {

using EndToEnd = MenuWorld;

TEST_F(EndToEnd, ANewTournamentFromTheFirstSceneReachesTheCompetitionAndContinuesAfterARestart) {
    OpenMainMenuFromTheStart();
    ASSERT_TRUE(Shown("TournamentNew"));
    EXPECT_FALSE(Shown("TournamentLoad"));
    Click("TournamentNew");
    Click("NewGamePopup/Continue", 1.f);
    ASSERT_TRUE(WaitFor(Level::CHARACTER));
    // WaitFor returns as soon as the scene is active; two more frames let it start before the
    // first tap.
    StepFrames(2);
    Click("Cell2");
    Click("Validate");
    ASSERT_TRUE(WaitFor(Level::COMPETITION));
    EXPECT_EQ(GameManager::Instance()->gameType, GameType::TOURNAMENT);
    EXPECT_EQ(Count(PlayerType::HUMAN), 1u);
    EXPECT_EQ(Count(PlayerType::BOT), 6u);
    // Asserted first, since the next line dereferences it; Cell2 stands for character 2.
    ASSERT_TRUE(GameManager::Instance()->GetPlayer(2));
    EXPECT_EQ(GameManager::Instance()->GetPlayer(2)->Type(), PlayerType::HUMAN);

    // The player quits and comes back: the stored tournament goes on from the main menu.
    StartEngine(true);
    // Nothing calls StoreSave here: the tournament can only come from what the first engine saved
    // as it quit.
    OpenMainMenuFromTheStart();
    ASSERT_TRUE(Shown("TournamentLoad"));
    EXPECT_FALSE(Shown("TournamentNew"));
    Click("TournamentLoad");
    Click("TournamentPopup/Continue");
    ASSERT_TRUE(WaitFor(Level::COMPETITION));
    EXPECT_EQ(GameManager::Instance()->gameType, GameType::TOURNAMENT);
    EXPECT_EQ(Count(PlayerType::HUMAN), 1u);
    EXPECT_EQ(Count(PlayerType::BOT), 6u);
    ASSERT_TRUE(GameManager::Instance()->GetPlayer(2));
    EXPECT_EQ(GameManager::Instance()->GetPlayer(2)->Type(), PlayerType::HUMAN);
}

TEST_F(EndToEnd, AVersusGameHasTwoHumansChoosingInTurn) {
    OpenMainMenuFromTheStart();
    Click("Versus");
    ASSERT_TRUE(WaitFor(Level::CHARACTER));
    StepFrames(2);
    Click("Cell1");
    Click("Validate");
    // One human has chosen; the half second that Click lets pass must not open the competition, as
    // the second human still has to pick.
    EXPECT_TRUE(IsActive(Level::CHARACTER));
    Click("Cell4");
    Click("Validate");
    ASSERT_TRUE(WaitFor(Level::COMPETITION));
    EXPECT_EQ(GameManager::Instance()->gameType, GameType::VERSUS);
    EXPECT_EQ(Count(PlayerType::HUMAN), 2u);
    EXPECT_EQ(Count(PlayerType::BOT), 5u);
    EXPECT_EQ(GameManager::Instance()->GetPlayer(4)->Type(), PlayerType::HUMAN);
}

TEST_F(EndToEnd, TrainingStartsWithTheFirstCharacterAndTheOthersFree) {
    OpenMainMenuFromTheStart();
    Click("Training");
    ASSERT_TRUE(WaitFor(Level::CHARACTER));
    StepFrames(2);
    // No cell is clicked, so Validate takes the selection the screen opens with, character 0.
    Click("Validate");
    ASSERT_TRUE(WaitFor(Level::COMPETITION));
    EXPECT_EQ(GameManager::Instance()->gameType, GameType::TRAINING);
    EXPECT_EQ(Count(PlayerType::HUMAN), 1u);
    EXPECT_EQ(GameManager::Instance()->GetPlayer(0)->Type(), PlayerType::HUMAN);
}

TEST_F(EndToEnd, TheKeyboardAloneStartsATrainingAndChoosesItsNinja) {
    OpenMainMenuFromTheStart();
    Key(KeyCode::DownArrow);  // the first key shows the focus, on the first control
    auto* menuKeys = Find("MainMenu")->GetComponent<KeyboardNavigation>();
    ASSERT_TRUE(menuKeys->focused());
    EXPECT_EQ(menuKeys->focused()->gameObject()->name(), "TournamentNew");
    Key(KeyCode::DownArrow);
    Key(KeyCode::DownArrow);
    EXPECT_EQ(menuKeys->focused()->gameObject()->name(), "Training");
    Key(KeyCode::Return);
    ASSERT_TRUE(WaitFor(Level::CHARACTER));
    EXPECT_EQ(GameManager::Instance()->gameType, GameType::TRAINING);
    StepFrames(2);

    auto* keys = Find("Character")->GetComponent<KeyboardNavigation>();
    Key(KeyCode::RightArrow);  // shows the focus
    Key(KeyCode::RightArrow);
    Key(KeyCode::Return);  // a cell to the right of the first is chosen
    // The limit of 30 turns a focus that never reaches Validate into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 30 && keys->focused()->gameObject()->name() != "Validate"; ++i) Key(KeyCode::Tab);
    ASSERT_EQ(keys->focused()->gameObject()->name(), "Validate");
    Key(KeyCode::Return);
    ASSERT_TRUE(WaitFor(Level::COMPETITION));
    EXPECT_EQ(Count(PlayerType::HUMAN), 1u);
    // Character 0 is a bot here, unlike in the test above, because the second RightArrow moved the
    // focus off the first cell.
    EXPECT_EQ(GameManager::Instance()->GetPlayer(0)->Type(), PlayerType::BOT);
}

}  // namespace
}  // namespace veka::test
