/*
 * Plays the practice room inside a tournament and checks what a mission leaves behind: scores,
 * ranks, lucky cards, popups and handicaps. StartTournament() comes before any loading or play,
 * and the player records are read after EndGame() or MajorMissed() has closed the mission. Tests
 * that wait for a popup add the PopupManager themselves beforehand. Tests that loop over several
 * tournaments destroy the game object and take one step at the end of each round, so that a round
 * does not meet the game of the one before.
 */
#include <vector>

#include "popups/AskUseLuckyCardPopup.h"
#include "popups/NewLuckyCardPopup.h"
#include "popups/PopupManager.h"
#include "mission/JaugeManager.h"
#include "mission/MissionFixture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/services/CameraShake.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "mission/BlackstormWeakness.h"
#include "mission/BowWeakness.h"
#include "mission/KeiWeakness.h"
#include "mission/OliviaWeakness.h"

namespace veka::test {
namespace {

// Roster ids of the shipped content: Ryoko is strong with the shuriken, Hanzo and Kage are weak with it.
constexpr uint32_t kRyoko = 0, kHanzo = 4, kKage = 7;

class TournamentTest : public MissionFixture {
protected:
    // The manager gets a game object of its own, so the replay test can destroy it through
    // Instance()->gameObject() without taking other components along.
    void AddPopupService() { GameObject::Create("PopupManager")->AddComponent<PopupManager>(); }

    // Walks the roots of the active scene in order and returns the first match, or null when there
    // is none, so callers check the pointer before using it.
    template <class T>
    T* FindInActiveScene() const {
        for (GameObject* root : engine->scenes().GetActiveScene()->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(false)) return found;
        return nullptr;
    }

    /// Plays the practice room to a win with `misses` misses.
    void PlayToWin(int misses) {
        // Misses and the ending are reported to a mission already in play, so StartPlay() comes
        // first. The extra second at the end lets the end sequence run, because callers read its
        // results straight away.
        StartPlay();
        for (int i = 0; i < misses; ++i) gameplay->Missed();
        gameplay->EndGame(EndingType::WIN);
        RunFor(1.f);
    }
};

TEST_F(TournamentTest, EndSequenceRecordsScoresBotsAndRanks) {
    StartTournament(kRyoko);
    // Taken before play, to show after the win that a mission in which no card was found leaves
    // the count alone.
    const int32_t cardsBefore = Human()->NumberLuckyCard();
    PlayToWin(2);
    // The speed part is read back instead of being written as a number, so the test pins only the
    // other 440 points of a win with two misses.
    const int32_t total = 440 + Score(ScoreType::SPEED);
    EXPECT_EQ(gameplay->GetTotalScore(), total);

    auto human = Human();
    EXPECT_EQ(human->GetMissionScore(MissionType::SHURIKEN, 0), total);
    EXPECT_TRUE(human->isMissionPlayed(MissionType::SHURIKEN, 0));
    EXPECT_TRUE(human->isTutorialView(MissionType::SHURIKEN, 0));  // graded VERYGOOD
    EXPECT_EQ(human->NumberLuckyCard(), cardsBefore);

    // The sorted list must follow the ranks, which start at 1: index 0 holds rank 1 and index 7
    // holds rank 8.
    const auto ranked = game->GetPlayerListSort();
    ASSERT_EQ(ranked.size(), 8u);
    for (size_t i = 0; i < ranked.size(); ++i) {
        EXPECT_EQ(ranked[i]->Rank(), int32_t(i + 1));
        // The range below applies to bots; the human's score was compared exactly above.
        if (ranked[i]->Type() != PlayerType::BOT) continue;
        const int32_t score = ranked[i]->GetMissionScore(MissionType::SHURIKEN, 0);
        EXPECT_TRUE(ranked[i]->isMissionPlayed(MissionType::SHURIKEN, 0));
        // The two characters weak with the shuriken have a range 200 points lower. A score of 250
        // is accepted for Hanzo but fails for a bot outside this pair, which must land between 300
        // and 800.
        const bool weak = ranked[i]->Id() == kHanzo || ranked[i]->Id() == kKage;
        EXPECT_GE(score, weak ? 100 : 300) << ranked[i]->Id();
        EXPECT_LE(score, weak ? 600 : 800) << ranked[i]->Id();
    }
    // Missions are left to play: the end panel offers to go on, not the podium.
    EXPECT_FALSE(Pause()->podiumButton->gameObject()->activeSelf());
    EXPECT_TRUE(gameplay->_ending->gameObject()->activeSelf());

    // The tutorial seen and passed is not shown again.
    LoadPractice();
    // PlayGame() is not called here: with no tutorial to wait for, one step after loading must be
    // enough to start the mission.
    Step();
    EXPECT_TRUE(gameplay->gameStarted());
    EXPECT_FALSE(gameplay->_startTutorial->gameObject()->activeSelf());
}

TEST_F(TournamentTest, FoundCardIsGivenAfterALostMission) {
    StartTournament(kRyoko);
    AddPopupService();
    const int32_t cardsBefore = Human()->NumberLuckyCard();
    LoadPractice();
    // Set before the room's first step; the card's label must then show the same 2.
    gameplay->luckyCardBonusValue = 2;
    Step();
    gameplay->PlayGame();
    LuckyCardHidden* card = gameplay->luckyCardBonus.Get();
    EXPECT_EQ(card->textValue->text, "2");
    for (int i = 0; i < 2; ++i) {  // found again: nothing more
        // The second discovery must leave the found count at 2 and not raise it to 4, although the
        // popup and the pause come again.
        card->Discovered();
        EXPECT_EQ(gameplay->luckyCardBonusFound, 2);
        EXPECT_TRUE(gameplay->IsPaused());  // the announcement pauses the mission
        auto* announcement = FindInActiveScene<NewLuckyCardPopup>();
        ASSERT_NE(announcement, nullptr);
        // Hiding the popup is what resumes the mission, so the next round starts unpaused and can
        // test the pause afresh.
        announcement->Hide();
        EXPECT_FALSE(gameplay->IsPaused());
    }

    // Ends the mission as lost with two cards already found. They are still credited, while the
    // score stays 0 and the tutorial is not marked as seen.
    gameplay->MajorMissed();
    EXPECT_EQ(Human()->NumberLuckyCard(), cardsBefore + 2);
    EXPECT_EQ(Human()->GetMissionScore(MissionType::SHURIKEN, 0), 0);
    EXPECT_FALSE(Human()->isTutorialView(MissionType::SHURIKEN, 0));
}

TEST_F(TournamentTest, TrainingHidesTheCardAndRecordsNothing) {
    StartTournament(kRyoko, 0, 0, GameType::TRAINING);
    // A win without a miss follows the same path that marks a tournament mission as played, so the
    // absent record comes from the game type.
    PlayToWin(0);
    EXPECT_FALSE(gameplay->luckyCardBonus->gameObject()->activeSelf());
    EXPECT_FALSE(Human()->isMissionPlayed(MissionType::SHURIKEN, 0));
}

TEST_F(TournamentTest, ReplayQuestionAnswers) {
    enum class Answer { Yes, No, NeverAgain };
    for (Answer answer : {Answer::Yes, Answer::No, Answer::NeverAgain}) {
        SCOPED_TRACE(int(answer));
        // The round answered with yes stores the preference, and the round answered with no
        // expects it to be absent, so every round has to begin without stored keys.
        Preferences::DeleteAll();
        StartTournament(kRyoko);
        AddPopupService();
        PlayToWin(0);
        // Counted after the first win, so that the difference checked below is the cost of the
        // replay alone.
        const int32_t cards = Human()->NumberLuckyCard();

        game->ReplayGame();  // the mission was played: the question is asked
        auto* question = FindInActiveScene<AskUseLuckyCardPopup>();
        ASSERT_NE(question, nullptr);
        RunFor(0.5f);
        // Switched on before the press, because the press is what submits the answer.
        if (answer == Answer::NeverAgain) question->_toggleNeverDisplay->SetIsOn(true);
        (answer == Answer::No ? question->cancelButton : question->validateButton)->Press();
        // Agreeing sets the flag and stores the preference even for a plain yes with the toggle
        // untouched; refusing does neither.
        EXPECT_EQ(Human()->AskToUseLuckCard(), answer != Answer::No);
        EXPECT_EQ(Preferences::HasKey(AskUseLuckyCardPopup::kPreference), answer != Answer::No);

        if (answer != Answer::No) {  // the replay is played and the card spent at its end
            PlayToWin(0);
            EXPECT_EQ(Human()->NumberLuckyCard(), cards - 1);
            // The flag goes down once the card is spent, so one agreement pays for one replay.
            EXPECT_FALSE(Human()->AskToUseLuckCard());
        } else {
            EXPECT_EQ(Human()->NumberLuckyCard(), cards);
        }
        if (answer == Answer::NeverAgain) {  // the next replay is agreed to at once, with no question
            int shown = 0;
            // The popup object may still be in the scene after the first question, so displays are
            // counted instead of testing whether it exists. If none is found, the flag check below
            // still shows that the replay was agreed to.
            if (auto* again = FindInActiveScene<AskUseLuckyCardPopup>()) again->_onDisplay.AddListener([&] { ++shown; });
            game->ReplayGame();
            EXPECT_TRUE(Human()->AskToUseLuckCard());
            EXPECT_EQ(shown, 0);
        }
        Destroy(game->gameObject());
        Destroy(PopupManager::Instance()->gameObject());
        Step();
    }
}

TEST_F(TournamentTest, HandicapOnlyForTheWeakCharacter) {
    for (uint32_t human : {kHanzo, kRyoko}) {
        SCOPED_TRACE(human);
        StartTournament(human);
        LoadPractice();
        auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->isMainCamera = true;
        // Attached in both rounds, so an empty list for Ryoko shows that the character decides,
        // not a missing component.
        auto* olivia = gameplay->gameObject()->AddComponent<OliviaWeakness>();
        gameplay->weakness = Ref<AbstractWeakness>(olivia);
        Step();
        gameplay->PlayGame();
        CameraShake* shake = CameraShake::Instance();
        ASSERT_NE(shake, nullptr);
        // Shake starts, in seconds of play, sampled every frame.
        std::vector<double> starts;
        const double start = Time::time;
        auto watch = [&](float seconds) {
            // 35 seconds make 2100 steps. A start is a frame in which the number of active shakes
            // rises, so a shake lasting many frames is noted once.
            for (int i = 0, n = int(seconds * 60.f); i < n; ++i) {
                const int before = shake->activeShakes();
                Step();
                if (shake->activeShakes() > before) starts.push_back(Time::time - start);
            }
        };
        watch(35.f);
        gameplay->EndGame(EndingType::WIN);
        // Puts the game clock at normal speed after the ending, so that the next 20 seconds really
        // pass and the absence of shakes is not just a stopped clock.
        Time::timeScale = 1.f;
        watch(20.f);
        if (human == kHanzo) {
            // Shakes are due at 10, 20 and 30 seconds, each within 0.05, or three frames. The
            // watch lasts 55 seconds in all, so a handicap that outlived the mission would add
            // starts at 40 and 50.
            ASSERT_EQ(starts.size(), 3u);
            for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(starts[i], 10.0 * double(i + 1), 0.05);
        } else {
            EXPECT_TRUE(starts.empty());
        }
        Destroy(game->gameObject());
        Step();
    }
}

TEST_F(TournamentTest, HandicapsSetTheirComponents) {
    StartTournament(kHanzo);
    LoadPractice();
    auto controller = AnimatorController::Parse(
        R"({"parameters":[{"name":"Speed","type":"float"},{"name":"SpeedCharge","type":"float"},
            {"name":"JaugeFilled","type":"float"},{"name":"Stop","type":"trigger"}],
            "clips":{"Idle":{"length":1}},
            "layers":[{"name":"Base","default":"Idle","states":[{"name":"Idle","clip":"Idle"}]}]})",
        "test");
    // The room's breath gauge when it has one (the handicap acts on the scene's gauge).
    JaugeManager* gauge = nullptr;
    for (Scene* scene : engine->scenes().AllScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (!gauge) gauge = root->GetComponentInChildren<JaugeManager>(false);
    if (!gauge) gauge = GameObject::Create("Gauge")->AddComponent<JaugeManager>();
    auto* gaugeAnimator = gauge->gameObject()->GetComponent<Animator>();
    if (!gaugeAnimator) gaugeAnimator = gauge->gameObject()->AddComponent<Animator>();
    gaugeAnimator->SetController(controller);
    gauge->animator = Ref<Animator>(gaugeAnimator);
    auto* shot = GameObject::Create("Shot")->AddComponent<Animator>();
    shot->SetController(controller);
    auto* kei = gameplay->gameObject()->AddComponent<KeiWeakness>();
    gameplay->weakness = Ref<AbstractWeakness>(kei);
    auto* blackstorm = GameObject::Create("Blackstorm")->AddComponent<BlackstormWeakness>();
    blackstorm->buttonShotAnimator = Ref<Animator>(shot);
    // This single step must bring Speed to 0.75, whereas SpeedCharge is read after an explicit
    // Init().
    Step();
    EXPECT_FLOAT_EQ(gaugeAnimator->GetFloat("Speed"), 0.75f);
    blackstorm->Init();
    EXPECT_FLOAT_EQ(shot->GetFloat("SpeedCharge"), 1.5f);
    // Handicaps with nothing to act on leave the mission playing normally.
    auto* bow = GameObject::Create("Bow")->AddComponent<BowWeakness>();
    // With nothing wired to it, the bow answers 1 and not the 1.25 passed in.
    EXPECT_FLOAT_EQ(bow->Apply(1.25f), 1.f);
    bow->Init();
    gameplay->PlayGame();
    gameplay->EndGame(EndingType::WIN);
    EXPECT_TRUE(Human()->isMissionPlayed(MissionType::SHURIKEN, 0));
}

}  // namespace
}  // namespace veka::test
