#include "MenuWorld.h"
#include "common/PreferenceKeys.h"
#include "platform/services/Preferences.h"
#include "menus/KeyboardNavigation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Toggle.h"
#include "services/AudioManager.h"

namespace veka::test {
namespace {

using MainMenu = MenuWorld;

TEST_F(MainMenu, TheWaitingPanelStaysUntilTheSaveHasLoadedThenTheStoredGamesShowTheirControls) {
    StoreSave(true, false);
    Open(Level::MAIN);
    EXPECT_FALSE(Shown("Loader"));
    EXPECT_TRUE(Shown("TournamentLoad"));
    EXPECT_FALSE(Shown("TournamentNew"));
    // StoreSave writes ELITE, so NINJA here shows that opening the menu doesn't apply the stored
    // game's difficulty; that happens when the game is continued.
    EXPECT_EQ(GameManager::Instance()->difficultyType, DifficultyMode::NINJA);  // a stored game keeps its own
}

// No popup may come between the button and character selection when there is no game to lose.
TEST_F(MainMenu, WithNothingStoredANewTournamentStartsWithoutAQuestion) {
    Open(Level::MAIN);
    Click("TournamentNew", 0.25f);
    EXPECT_FALSE(PopupShown("NewGamePopup"));
    EXPECT_EQ(GameManager::Instance()->gameType, GameType::TOURNAMENT);
    EXPECT_TRUE(WaitFor(Level::CHARACTER));
}

/// A stored tournament: the choice, then "New tournament": the one question that warns of the loss.
class StoredTournamentMenu : public MenuWorld {
protected:
    // Ends a second after New was chosen, so each test decides what should come next. A failed
    // ASSERT in here leaves only this helper, not the test that called it.
    void AskForANewOne() {
        StoreSave(true, false);
        Open(Level::MAIN);
        Click("TournamentLoad");
        ASSERT_TRUE(PopupShown("TournamentPopup"));
        Click("TournamentPopup/New", 1.f);
        EXPECT_FALSE(PopupShown("TournamentPopup"));
    }
};

// The stored 1 means that the warning is off. It is set before the menu opens and leaves the first
// choice popup in place.
TEST_F(StoredTournamentMenu, WithTheWarningSwitchedOffANewTournamentStartsAfterTheChoiceAlone) {
    Preferences::SetInt(PreferenceKeys::WarningNewSingleGame, 1);
    AskForANewOne();
    EXPECT_FALSE(PopupShown("NewGamePopup"));
    EXPECT_EQ(GameManager::Instance()->gameType, GameType::TOURNAMENT);
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevel(), Level::CHARACTER);
    EXPECT_TRUE(WaitFor(Level::CHARACTER));
}

// The tick alone is not the stored setting: the value 1 is expected once Continue is pressed, and
// the next test shows that Revert writes nothing.
TEST_F(StoredTournamentMenu, TickingTheBoxAndContinuingStoresOneAndStarts) {
    AskForANewOne();
    ASSERT_TRUE(PopupShown("NewGamePopup"));
    Click("NewGamePopup/NeverDisplay", 0.1f);
    EXPECT_TRUE(Find("NewGamePopup/NeverDisplay")->GetComponent<Toggle>()->isOn());
    Click("NewGamePopup/Continue", 1.f);
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::WarningNewSingleGame, -1), 1);
    EXPECT_TRUE(WaitFor(Level::CHARACTER));
}

TEST_F(StoredTournamentMenu, RevertingTheWarningStoresNothingAndStaysOnTheMenu) {
    AskForANewOne();
    Click("NewGamePopup/NeverDisplay", 0.1f);
    Click("NewGamePopup/Revert", 1.f);
    EXPECT_FALSE(PopupShown("NewGamePopup"));
    // Checks that the key is absent, since even a stored 0 would mean that reverting had written
    // something.
    EXPECT_FALSE(Preferences::HasKey(PreferenceKeys::WarningNewSingleGame));
    EXPECT_TRUE(IsActive(Level::MAIN));
    EXPECT_FALSE(LevelManager::Instance()->IsRunning());
}

// The second Escape dismisses the question and must not count as a yes, so no quit is requested.
TEST_F(MainMenu, BackAsksToLeaveAndASecondBackStays) {
    Open(Level::MAIN);
    Key(KeyCode::Escape);
    RunFor(0.5f);
    ASSERT_TRUE(PopupShown("QuitPopup"));
    Key(KeyCode::Escape);
    RunFor(0.5f);
    EXPECT_FALSE(PopupShown("QuitPopup"));
    EXPECT_FALSE(engine->quitRequested());
}

// Escape goes to the open popup first. Only with none left does the next one bring up the question
// about leaving.
TEST_F(MainMenu, BackClosesAnOpenPopupBeforeItAsksToLeave) {
    StoreSave(true, false);
    Open(Level::MAIN);
    Click("TournamentLoad");
    ASSERT_TRUE(PopupShown("TournamentPopup"));
    Key(KeyCode::Escape);
    RunFor(0.5f);
    EXPECT_FALSE(PopupShown("TournamentPopup"));
    EXPECT_FALSE(PopupShown("QuitPopup"));
    Key(KeyCode::Escape);
    RunFor(0.5f);
    ASSERT_TRUE(PopupShown("QuitPopup"));
    Click("QuitPopup/Yes");
    EXPECT_TRUE(engine->quitRequested());
}

// A stored tournament must not set off the versus question, as each kind of game has its own slot
// in the save.
TEST_F(MainMenu, WithoutAStoredVersusGameTheVersusQuestionNeverShows) {
    StoreSave(true, false);
    Open(Level::MAIN);
    Click("Versus", 0.1f);
    // PopupShown is also false once the popup's object is gone, so a single check at the end could
    // miss a question that flashed up. It is asked every frame until the characters' scene is
    // active, for at most 30 frames.
    for (int i = 0; i < 30 && !IsActive(Level::CHARACTER); ++i) {
        EXPECT_FALSE(PopupShown("NewGameVersusPopup"));
        Step();
    }
    EXPECT_TRUE(WaitFor(Level::CHARACTER));
    EXPECT_EQ(GameManager::Instance()->gameType, GameType::VERSUS);
}

// The Versus button is disabled while its question is open. Both ways out, Revert and Escape, have
// to enable it again, or the player could not ask a second time.
TEST_F(MainMenu, AStoredVersusGameAsksFirstAndDismissingGivesTheControlBack) {
    StoreSave(false, true);
    Open(Level::MAIN);
    Click("Versus");
    ASSERT_TRUE(PopupShown("NewGameVersusPopup"));
    Button* versus = Find("Versus")->GetComponent<Button>();
    EXPECT_FALSE(versus->interactable());
    Click("NewGameVersusPopup/Revert");
    EXPECT_FALSE(PopupShown("NewGameVersusPopup"));
    EXPECT_TRUE(versus->interactable());
    EXPECT_TRUE(IsActive(Level::MAIN));

    // Back dismisses it the same way.
    Click("Versus");
    ASSERT_TRUE(PopupShown("NewGameVersusPopup"));
    Key(KeyCode::Escape);
    RunFor(0.5f);
    EXPECT_FALSE(PopupShown("NewGameVersusPopup"));
    EXPECT_TRUE(versus->interactable());
}

// ELITE and the two bots both come from the file StoreSave wrote, so they show that the stored
// game itself was restored.
TEST_F(MainMenu, ContinuingTheStoredVersusGameOpensTheCompetitionWithItsPlayers) {
    StoreSave(false, true);
    Open(Level::MAIN);
    Click("Versus");
    Click("NewGameVersusPopup/Continue");
    ASSERT_TRUE(WaitFor(Level::COMPETITION));
    EXPECT_EQ(GameManager::Instance()->gameType, GameType::VERSUS);
    EXPECT_EQ(GameManager::Instance()->difficultyType, DifficultyMode::ELITE);
    EXPECT_EQ(Count(PlayerType::BOT), 2u);
}

// The stored game has one human; a count of 0 shows that its players were not carried into the new
// one.
TEST_F(MainMenu, ANewVersusGameOverAStoredOneGoesToTheCharacters) {
    StoreSave(false, true);
    Open(Level::MAIN);
    Click("Versus");
    Click("NewGameVersusPopup/New", 1.f);
    ASSERT_TRUE(WaitFor(Level::CHARACTER));
    EXPECT_EQ(GameManager::Instance()->gameType, GameType::VERSUS);
    EXPECT_EQ(Count(PlayerType::HUMAN), 0u);
}

// Both preferences are written before the menu opens, and the controller has to hold them as soon
// as it has.
TEST_F(MainMenu, TheStoredDifficultyAndLuckyCardsApplyToTheNextGame) {
    Preferences::SetInt(PreferenceKeys::DifficultyGame, int(DifficultyMode::ELITE));
    Preferences::SetInt(PreferenceKeys::LuckyCardGame, 3);
    Open(Level::MAIN);
    EXPECT_EQ(GameManager::Instance()->difficultyType, DifficultyMode::ELITE);
    EXPECT_EQ(GameManager::Instance()->NbLuckyCard(), 3);
}

// Opens the menu once with sound on and once with it off. The ambience clip is assigned both times
// and only its playing differs.
TEST_F(MainMenu, TheMenuPlaysItsAmbienceAndEachButtonClicksOnlyWhileSoundIsOn) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        AudioManager::isOn = on;
        Open(Level::MAIN);
        RunFor(1.2f);
        AudioManager* audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
        ASSERT_TRUE(audio->_ambianceSource && audio->_ambianceSource->clip);
        EXPECT_EQ(audio->_ambianceSource->clip->name, "MENU");
        EXPECT_EQ(audio->_ambianceSource->isPlaying(), on);
        // The queue's size is taken before the click: with sound on the click has to add a source,
        // with sound off it must not.
        const size_t used = audio->queueSource().size();
        Click("Options", 0.05f);
        // Looks through the whole queue, so in the second pass a click source left over from the
        // first would fail the test.
        auto clicked = [&] {
            for (const Ref<AudioSource>& s : audio->queueSource())
                if (s && s->clip && s->clip->name == "tap_bouton") return true;
            return false;
        };
        EXPECT_EQ(clicked(), on);
        EXPECT_EQ(audio->queueSource().size() > used, on);
    }
    // The flag is static and outlives this test's engine, so it is put back for the tests that
    // follow.
    AudioManager::isOn = true;
}

// The menu is opened again after each choice that leaves it. Quit only raises a request, which the
// test can read because the engine is still there.
TEST_F(MainMenu, OptionsCreditsAndQuitDoWhatTheySay) {
    Open(Level::MAIN);
    Click("Options");
    EXPECT_TRUE(WaitFor(Level::OPTION));
    Open(Level::MAIN);
    Click("Credits");
    EXPECT_TRUE(WaitFor(Level::CREDIT));
    Open(Level::MAIN);
    Click("Quit");
    EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
}  // namespace veka::test

namespace veka::test {
namespace {

/// Signed in at once; the cloud's answer to a read comes only when the test gives it.
class SlowCloud : public GameServicesClient {
public:
    void Authenticate() override { Post([this] { userLoginSucceeded.Invoke(); }); }
    std::string LocalUserId() const override { return "player"; }
    void OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback cb) override {
        Post([name, cb] { cb(std::make_shared<SavedGame>(SavedGame{name, true}), {}); });
    }
    // Keeps the callback instead of calling it, which leaves the menu waiting. There is room for
    // one read: another would replace the one held.
    void ReadBinaryData(std::shared_ptr<SavedGame> g, ReadCallback cb) override {
        game = g;
        pending = std::move(cb);
    }
    // Writes are answered at once and their bytes dropped, so only reads can hold the menu up.
    void WriteBinaryData(std::shared_ptr<SavedGame> g, std::vector<uint8_t>, WriteCallback cb) override { cb(g, {}); }
    void Delete(std::shared_ptr<SavedGame>) override {}
    // Answers the held read with the same game and no data, as a cloud with nothing stored;
    // without a held read it does nothing.
    void AnswerEmpty() {
        if (pending) pending(game, {}, {});
    }
    std::shared_ptr<SavedGame> game;
    ReadCallback pending;
};

// Keys must not reach the menu under the waiting panel, or Return could start a game before the
// save is known.
TEST_F(MainMenu, TheWaitingPanelCoversTheMenuAndItsKeysWhileTheCloudIsRead) {
    auto client = std::make_unique<SlowCloud>();
    // The plain pointer is taken before ownership moves into StartEngine, so the test can still
    // give the answer later.
    SlowCloud* cloud = client.get();
    // The fixture has already started an engine without this client, so a fresh one is needed for
    // the services to pick it up.
    StartEngine(true, std::move(client));
    StepFrames(2);  // signed in
    ASSERT_TRUE(GameServicesManager::IsInitialized());
    Open(Level::MAIN);
    RunFor(0.5f);
    // Makes sure that a read is really waiting; otherwise the checks on the panel would prove
    // nothing.
    ASSERT_TRUE(cloud->pending);
    EXPECT_TRUE(Shown("Loader"));
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    // Down and Return were pressed, yet the focus frame never appeared and no level started, so
    // the keys were ignored and not merely without effect.
    EXPECT_FALSE(Find("MainMenu")->GetComponent<KeyboardNavigation>()->frameShown());
    EXPECT_FALSE(LevelManager::Instance()->IsRunning());

    cloud->AnswerEmpty();
    Step();
    EXPECT_FALSE(Shown("Loader"));
    EXPECT_TRUE(Shown("TournamentNew"));
}

}  // namespace
}  // namespace veka::test
