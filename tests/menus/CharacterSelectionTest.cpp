/*
 * Drives the character screen through its buttons and keys and checks who becomes a human, a bot
 * or nobody in each game type. OpenCharacters goes through the main menu, sets the game type,
 * resets the game and finds the screen's manager; each test starts with it, then reads the
 * manager's cells, the shown texts and the players in GameManager. A cell's index is also the id
 * of the player it stands for.
 */
#include "MenuWorld.h"
#include "kit/MultiPage.h"
#include "menus/CellCharacter.h"
#include "menus/SelectCharacterManager.h"

namespace veka::test {
namespace {

class CharacterSelection : public MenuWorld {
protected:
    /// The character screen of a new game of `type`, reached from the main menu.
    void OpenCharacters(GameType type) {
        // Starting from the main menu lets a test call this more than once, as the last one does.
        Open(Level::MAIN);
        GameManager* game = GameManager::Instance();
        // The type has to be in place before the reset and the level load that follow it.
        game->gameType = type;
        game->ResetStartGame();
        LevelManager::Instance()->RunLevel(Level::CHARACTER, LoadType::NORMAL, false);
        StepFrames(2);
        ASSERT_TRUE(IsActive(Level::CHARACTER));
        manager = Find("Character")->GetComponent<SelectCharacterManager>();
        // A failed ASSERT in a helper leaves the helper but not the test that called it.
        ASSERT_NE(manager, nullptr);
    }
    CellCharacter* Cell(int k) const { return manager->_cellsCharacter[size_t(k)].Get(); }
    std::string Label(int k) const { return Cell(k)->playerType_text->text; }
    static std::string Term(const char* term) { return Localization::GetTranslation(term); }

    SelectCharacterManager* manager = nullptr;
};

TEST_F(CharacterSelection, SevenShownCharactersGiveOneHumanAndSixBotsAndTheCompetitionOpens) {
    OpenCharacters(GameType::TOURNAMENT);
    EXPECT_FALSE(Shown("Cell7"));  // the hidden character
    EXPECT_EQ(manager->_current_selected_id, 0);
    Click("Cell3");
    Click("Validate");
    ASSERT_TRUE(WaitFor(Level::COMPETITION));
    EXPECT_EQ(Count(PlayerType::HUMAN), 1u);
    EXPECT_EQ(Count(PlayerType::BOT), 6u);
    EXPECT_EQ(GameManager::Instance()->GetPlayer(3)->Type(), PlayerType::HUMAN);
    EXPECT_EQ(GameManager::Instance()->GetPlayer(0)->Type(), PlayerType::BOT);
    // Ids run from 0 to 6, one human and six bots; the hidden eighth cell yields no player.
    EXPECT_EQ(GameManager::Instance()->GetPlayer(7), nullptr);
}

TEST_F(CharacterSelection, InVersusBackUndoesTheFirstChoiceAndTheHeaderCountsAgain) {
    OpenCharacters(GameType::VERSUS);
    EXPECT_EQ(TextOf("PlayerTitle"), Term("Dojo/Player") + " 1");
    EXPECT_FALSE(Shown("Back"));
    // Confirms cell 0 for the first player. The selection moves on to cell 1 and the title counts
    // up to 2, while cell 0 is locked against a second choice.
    Click("Validate");
    EXPECT_EQ(manager->_current_selected_id, 1);
    EXPECT_EQ(TextOf("PlayerTitle"), Term("Dojo/Player") + " 2");
    EXPECT_EQ(Label(1), Term("Dojo/Player") + " 2");
    EXPECT_FALSE(Shown("Home"));
    EXPECT_TRUE(Shown("Back"));
    EXPECT_FALSE(Cell(0)->cell_button->interactable());
    EXPECT_EQ(Count(PlayerType::HUMAN), 1u);

    // With one choice made, Escape takes that choice back instead of leaving the screen; with none
    // made it leads to the main menu, as the last test shows.
    Key(KeyCode::Escape);
    EXPECT_TRUE(IsActive(Level::CHARACTER));
    EXPECT_EQ(manager->_current_selected_id, 0);
    EXPECT_EQ(TextOf("PlayerTitle"), Term("Dojo/Player") + " 1");
    EXPECT_EQ(Label(0), Term("Dojo/Player") + " 1");
    EXPECT_EQ(Label(1), Term("Dojo/Bot"));
    EXPECT_TRUE(Shown("Home"));
    EXPECT_FALSE(Shown("Back"));
    EXPECT_TRUE(Cell(0)->cell_button->interactable());
    EXPECT_EQ(Count(PlayerType::HUMAN), 0u);

    // The on-screen back control undoes as well; then two choices end the screen.
    Click("Validate");
    Click("Back");
    EXPECT_EQ(Count(PlayerType::HUMAN), 0u);
    // The first player takes cell 5, the selection moves to cell 6 and the second Validate
    // confirms it. Two humans out of seven leave five bots.
    Click("Cell5");
    Click("Validate");
    Click("Validate");  // the second player takes the next free cell
    ASSERT_TRUE(WaitFor(Level::COMPETITION));
    EXPECT_EQ(GameManager::Instance()->GetPlayer(5)->Type(), PlayerType::HUMAN);
    EXPECT_EQ(GameManager::Instance()->GetPlayer(6)->Type(), PlayerType::HUMAN);
    EXPECT_EQ(Count(PlayerType::BOT), 5u);
}

TEST_F(CharacterSelection, InTrainingEveryUnselectedCellIsFree) {
    OpenCharacters(GameType::TRAINING);
    // Training shows no player number, but the label keeps the space that would precede it, so the
    // expected text needs it too.
    EXPECT_EQ(Label(0), Term("Dojo/Player") + " ");
    for (int k = 1; k < 7; ++k) EXPECT_EQ(Label(k), Term("Dojo/NoBot")) << k;
    Click("Cell4");
    EXPECT_EQ(Label(0), Term("Dojo/NoBot"));
    EXPECT_EQ(Label(4), Term("Dojo/Player") + " ");
}

TEST_F(CharacterSelection, SelectingTheSelectedCellAgainChangesNothing) {
    OpenCharacters(GameType::TOURNAMENT);
    int changes = 0;
    // Added after the screen has opened, so the description set on opening is not counted. Cell 0
    // is selected from the start, which makes the first click a repeat.
    manager->_cellDescription->onChangeDescription.AddListener([&] { ++changes; });
    Click("Cell0");
    EXPECT_EQ(changes, 0);
    Click("Cell2");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(TextOf("Name"), Localization::GetTranslation("Dojo/Olivia"));
}

TEST_F(CharacterSelection, ADescriptionWithSeparatorsIsPagedAndOneWithoutIsOnePage) {
    OpenCharacters(GameType::TOURNAMENT);
    EXPECT_FALSE(Shown("PageNext"));
    EXPECT_FALSE(Shown("PagePrevious"));
    // "[+]" separates pages, so this text has three. It is set directly because the description
    // shown on opening has a single page and hides both page controls.
    manager->_cellDescription->SetDescription("Kei", "23", "First[+]Second[+]Third", "", "");
    EXPECT_EQ(TextOf("Page"), "First");
    EXPECT_TRUE(Shown("PageNext"));
    Click("PageNext", 0.1f);
    EXPECT_EQ(TextOf("Page"), "Second");
}

TEST_F(CharacterSelection, BackWithNothingChosenAndTheHomeControlLeadToTheMainMenu) {
    OpenCharacters(GameType::TOURNAMENT);
    Key(KeyCode::Escape);
    EXPECT_TRUE(WaitFor(Level::MAIN));
    OpenCharacters(GameType::TOURNAMENT);
    Click("Home");
    EXPECT_TRUE(WaitFor(Level::MAIN));
}

}  // namespace
}  // namespace veka::test
