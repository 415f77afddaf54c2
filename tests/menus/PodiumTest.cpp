/*
 * Plays the end of a tournament up to the podium and checks the ending chosen, what is displayed
 * and heard, and the ways out of the screen. Tests prepare a roster with scores first and open the
 * podium after, since the ranking decides between the WIN and LOSE endings. Much of the rest is
 * timing: taps count only after ten seconds, so the running times add up within a test and
 * changing one shifts the checks after it.
 */
#include "HubWorld.h"
#include "menus/PodiumManager.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Localization.h"
#include "services/AudioManager.h"

namespace veka::test {
namespace {

class Podium : public HubWorld {
protected:
    void OpenPodium() {
        Game().DisplayEndTournament(LoadType::NORMAL);
        ASSERT_TRUE(WaitFor(Level::PODIUM));
        StepFrames(2);
    }
    static PodiumManager& Manager() { return *Find("Podium")->GetComponent<PodiumManager>(); }
    void TapScreen() {
        sim->Tap({200, 200});
        StepFrames(3);
    }
    // A hint that cannot be found and one that is inactive both count as not shown.
    static bool HintShown(const char* name) {
        GameObject* go = Find(name);
        return go && go->activeInHierarchy();
    }
};

TEST_F(Podium, ABotFirstGivesTheLoseEndingAndATapAfterTenSecondsLeavesForTheCredits) {
    NewGame(GameType::TOURNAMENT, {2});
    // With 700 and 300 a bot finishes ahead of the human, which gives the LOSE ending; other tests
    // swap the numbers to get WIN.
    EveryonePlayedAll(700, 300);
    OpenPodium();
    PodiumManager& podium = Manager();
    EXPECT_EQ(podium.endingType(), PodiumManager::Ending::LOSE);
    EXPECT_EQ(podium._titleCommentary._textComponent->text, Term("Podium/Title_Lose"));
    EXPECT_EQ(podium._JimCommentary._textComponent->text, Term("Podium/Jim_Lose"));
    EXPECT_FALSE(podium.shareButton->IsInteractable());
    EXPECT_FALSE(podium.movieButton->IsInteractable());
    PlayableDirector& director = *podium._playableDirector;
    // In this ending the Stars track of the timeline has no object bound to it, and below no Stars
    // object is found either.
    EXPECT_EQ(director.GetGenericBinding(director.FindTrack("Stars")), nullptr);
    RunFor(5.f);
    EXPECT_FALSE(Find("Stars"));
    EXPECT_TRUE(Shown("Place0"));
    TapScreen();
    EXPECT_TRUE(IsActive(Level::PODIUM));
    // The first tap, at about 5 seconds, was ignored. These 5.5 bring the total to 10.5, past the
    // delay, so the same tap now leaves.
    RunFor(5.5f);
    TapScreen();
    EXPECT_TRUE(WaitFor(Level::CREDIT));
}

TEST_F(Podium, AHumanFirstGivesTheWinEndingTheHintsOnceAndLeavesOnlyByTheMovie) {
    NewGame(GameType::TOURNAMENT, {2});
    EveryonePlayedAll(300, 700);
    OpenPodium();
    PodiumManager& podium = Manager();
    EXPECT_EQ(podium.endingType(), PodiumManager::Ending::WIN);
    EXPECT_EQ(podium._titleCommentary._textComponent->text, Term("Podium/Title_Win"));
    EXPECT_EQ(podium._namePlayerText->text, "Olivia");
    EXPECT_TRUE(podium.movieButton->IsInteractable());
    RunFor(4.f);
    EXPECT_TRUE(Shown("Stars"));
    TapScreen();
    EXPECT_FALSE(HintShown("MovieHint"));
    // 4 and 6.5 seconds make 10.5. In the WIN ending a tap after the delay shows the hints for the
    // movie and for sharing instead of leaving; a further tap and 12 more seconds do not leave
    // either.
    RunFor(6.5f);
    TapScreen();
    EXPECT_TRUE(HintShown("MovieHint"));
    EXPECT_TRUE(HintShown("ShareHint"));
    EXPECT_FALSE(HintShown("TouchScreenHint"));
    TapScreen();
    RunFor(12.f);
    EXPECT_TRUE(IsActive(Level::PODIUM));
    Click("Movie");
    EXPECT_TRUE(WaitFor(Level::ENDING));
    EXPECT_TRUE(log->Contains("RUN END VIDEO SUCCES"));
}

TEST_F(Podium, TheBackKeyCountsAsATap) {
    NewGame(GameType::TOURNAMENT, {2});
    EveryonePlayedAll(700, 300);
    OpenPodium();
    Key(KeyCode::Escape);
    EXPECT_TRUE(IsActive(Level::PODIUM));
    RunFor(10.f);
    Key(KeyCode::Escape);
    EXPECT_TRUE(WaitFor(Level::CREDIT));
}

TEST_F(Podium, WithoutATapTheHintsComeTenSecondsAfterTheSkipDelay) {
    NewGame(GameType::TOURNAMENT, {2});
    EveryonePlayedAll(700, 300);
    OpenPodium();
    // Ten seconds of skip delay and ten more of waiting put the hint at 20: it is still hidden at
    // 19 and visible at 20.5.
    RunFor(19.f);
    EXPECT_FALSE(HintShown("TouchScreenHint"));
    RunFor(1.5f);
    EXPECT_TRUE(HintShown("TouchScreenHint"));
    EXPECT_FALSE(HintShown("MovieHint"));
}

TEST_F(Podium, EqualTotalsPutTheHumanHigherAndMissingPlacesStayEmpty) {
    GameManager& gm = Game();
    gm.gameType = GameType::TOURNAMENT;
    // The roster is made by hand to hold just two players, so the third place has nobody. The bot
    // has the lower id, so an order by id alone would put it first.
    gm.ResetStartGame();
    gm.AddPlayer(5, PlayerType::HUMAN);
    gm.AddPlayer(0, PlayerType::BOT);
    Score(0, MissionType::SHURIKEN, 0, 500);
    Score(5, MissionType::BOW, 0, 500);
    OpenPodium();
    RunFor(4.f);
    PodiumManager& podium = Manager();
    EXPECT_EQ(podium._podiumPictures[0]->sprite, gm.GetProfilePicture_podium(5));
    EXPECT_EQ(podium._podiumPictures[1]->sprite, gm.GetProfilePicture_podium(0));
    EXPECT_TRUE(podium._podiumPictures[1]->enabled());
    EXPECT_FALSE(podium._podiumPictures[2]->enabled());
    EXPECT_EQ(podium.endingType(), PodiumManager::Ending::WIN);
}

TEST_F(Podium, LeavingClearsOnlyTheFinishedGamesSlot) {
    // A versus game in progress, kept beside the tournament that ends.
    NewGame(GameType::VERSUS, {1, 3});
    SaveManager::SaveLoad::SaveGame(Game().Players(), DifficultyMode::NINJA, GameType::VERSUS, false);
    NewGame(GameType::TOURNAMENT, {2});
    EveryonePlayedAll(700, 300);
    SaveManager::SaveLoad::SaveGame(Game().Players(), DifficultyMode::NINJA, GameType::TOURNAMENT, false);
    OpenPodium();
    RunFor(10.5f);
    TapScreen();
    ASSERT_TRUE(WaitFor(Level::CREDIT));

    // Loads the saves again from storage, so the checks see what was written and not what was
    // still in memory.
    SaveManager::SaveLoad::savedGames = SaveManager::SaveLoad::LoadLocalSave();
    const auto solo = SaveManager::SaveLoad::GetSoloPlayers();
    const auto versus = SaveManager::SaveLoad::GetVersusPlayers();
    // The finished game counts as cleared in any of these forms: no solo entry, no human list in
    // it, or an empty list.
    EXPECT_FALSE(solo && solo->Find(PlayerType::HUMAN) && *solo->Find(PlayerType::HUMAN) &&
                 !(*solo->Find(PlayerType::HUMAN))->empty());
    ASSERT_TRUE(versus && versus->Find(PlayerType::HUMAN) && *versus->Find(PlayerType::HUMAN));
    EXPECT_EQ((*versus->Find(PlayerType::HUMAN))->size(), 2u);
    // The controller's roster stays, so that the ending video knows the winner.
    EXPECT_TRUE(Game().GetPlayer(2));
}

TEST_F(Podium, ABotsWinHasTheCommentatorSayHisLineInTheCurrentLanguage) {
    Localization::SetCurrentLanguage("fr");
    NewGame(GameType::TOURNAMENT, {2});
    EveryonePlayedAll(700, 300);
    OpenPodium();
    AudioSource& jimmy = *Manager().JimmyAudioSource;
    RunFor(2.f);
    EXPECT_FALSE(jimmy.isPlaying());
    // The line starts between the second and the third second, so silence at 2 and sound at 3
    // frame its start.
    RunFor(1.f);
    ASSERT_TRUE(jimmy.isPlaying());
    ASSERT_TRUE(jimmy.clip);
    EXPECT_NE(jimmy.clip->file.find("SoundEffects/voice/fr/Podium/Jim_Lose.wav"), std::string::npos) << jimmy.clip->file;
    Localization::SetCurrentLanguage("en");
}

TEST_F(Podium, MusicAndVoiceFollowTheSoundSwitch) {
    NewGame(GameType::TOURNAMENT, {2});
    EveryonePlayedAll(300, 700);
    OpenPodium();
    RunFor(1.5f);
    EXPECT_TRUE(Manager().WinAudioSource->isPlaying());
    Click("SoundOff");
    EXPECT_FALSE(AudioManager::IsOn());
    EXPECT_FALSE(Manager().WinAudioSource->isPlaying());
    EXPECT_TRUE(Shown("SoundOn"));

    // Sound off from the start: no music, no voice.
    NewGame(GameType::TOURNAMENT, {2});
    EveryonePlayedAll(700, 300);
    // The podium is already the active level, so it is run again with true, and two frames pass
    // before the wait.
    LevelManager::Instance()->RunLevel(Level::PODIUM, LoadType::NORMAL, true);
    StepFrames(2);
    ASSERT_TRUE(WaitFor(Level::PODIUM));
    // Four seconds is past the time by which the commentator speaks in the test above, so silence
    // here is due to the switch and not to checking too early.
    RunFor(4.f);
    EXPECT_FALSE(Manager().LoseAudioSource->isPlaying());
    EXPECT_FALSE(Manager().JimmyAudioSource->isPlaying());
    Click("SoundOn");
    EXPECT_TRUE(AudioManager::IsOn());
}

}  // namespace
}  // namespace veka::test
