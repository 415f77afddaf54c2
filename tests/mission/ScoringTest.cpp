/*
 * Checks how a mission is scored and what starts, pauses and ends it. Begin loads the practice
 * room with a chosen mission and rules; misses, bonuses and Elapse then change the penalties and
 * the time used, and EndGame settles the components that Score reads. Further cases cover focus
 * loss, the start tutorial and the back key. EndGame stops game time, so whatever follows it
 * either waits in real time or sets the time scale back to 1.
 */
#include <vector>

#include "mission/MissionFixture.h"
#include "platform/physics/Physics.h"
#include "scenes/NavigationManager.h"
#include "platform/ui/Button.h"

namespace veka::test {
namespace {

// In order: points lost by a miss, points lost by a minor miss, seconds before speed begins to
// fall, then the length of a step in seconds and the points lost for each step. After 31 s that
// makes (31 - 10) / 2 = 10.5 steps of 5 points.
constexpr ScoringRules kRules{30.f, 15.f, 10.f, 2.f, 5.f};

// In the cases below, a precision, speed or strength component starts at half of maxScore in whole
// points, whether the mission lists one type or two: 1000 gives 500 and 101 gives 50.
Mission MakeMission(int32_t maxScore, std::vector<ScoreType> types) {
    Mission m;
    m.maxScore = maxScore;
    m.scoreType = std::move(types);
    return m;
}

class ScoringTest : public MissionFixture {
protected:
    // The mission is set between the load and the first frame, because the room's objects start in
    // that frame and take the mission then. The rules follow once play has begun and before any
    // penalty. Each call loads a new room, so it can be repeated in a loop.
    void Begin(const Mission& mission, const ScoringRules& rules = kRules) {
        LoadPractice();
        gameplay->practiceMission = mission;
        Step();
        gameplay->PlayGame();
        gameplay->SetScoringRules(rules);
    }
    // Sets the clock to its start time less `seconds`, without running frames. The amount counts
    // from the start and not from the current reading, so two calls do not add up.
    void Elapse(float seconds) { gameplay->chronometer->CurrentTime(gameplay->chronometer->Time() - seconds); }
};

TEST_F(ScoringTest, WorkedCaseWithRealClock) {
    Begin(MakeMission(1000, {ScoreType::PRECISION, ScoreType::SPEED}));
    EXPECT_EQ(Score(ScoreType::PRECISION), 500);
    EXPECT_EQ(Score(ScoreType::SPEED), 500);
    for (int i = 0; i < 3; ++i) gameplay->Missed(Vector3(900, 400, 0));
    // The only speed score here measured on a clock that really runs. The exact loss is 52.5
    // points, and the whole part stays 52 from 30.8 s to just under 31.2 s, so a frame more or
    // less does not matter.
    RunFor(31.f);
    gameplay->EndGame(EndingType::WIN);
    EXPECT_EQ(Score(ScoreType::PRECISION), 410);
    EXPECT_EQ(Score(ScoreType::SPEED), 500 - 52);  // floor(10.5 × 5)
    EXPECT_EQ(gameplay->GetTotalScore(), 858);
    EXPECT_EQ(log->Count("Missed"), 3u);
}

struct ScoreCase {
    const char* name;
    int32_t maxScore;
    std::vector<ScoreType> types;
    ScoringRules rules;
    int misses, minorMisses;
    float elapsed;
    EndingType ending;
    int32_t precision, speed, strength;  // -1: not awarded
};

TEST_F(ScoringTest, ComponentsByEnding) {
    // Worked rows: 20 misses would cost 600 of 500, so precision stops at 0, while 60 s cost (60 -
    // 10) / 2 × 5 = 125 of speed. Three minor misses at 12.5 make 37.5, cut to 37, which leaves
    // 463. Two misses and a minor one cost 75, leaving 425. A miss takes nothing from strength,
    // which stays at 500.
    const std::vector<ScoreCase> cases = {
        {"odd maximum", 101, {ScoreType::PRECISION}, kRules, 0, 0, 0.f, EndingType::WIN, 50, -1, -1},
        {"no decrement before the start time", 1000, {ScoreType::PRECISION, ScoreType::SPEED}, kRules, 0, 0, 10.f,
         EndingType::WIN, 500, 500, -1},
        {"penalties stop at zero", 1000, {ScoreType::PRECISION, ScoreType::SPEED}, kRules, 20, 0, 60.f,
         EndingType::WIN, 0, 375, -1},
        {"penalty truncated toward zero", 1000, {ScoreType::PRECISION}, {0.f, 12.5f, 0.f, 1.f, 0.f}, 0, 3, 0.f,
         EndingType::WIN, 463, -1, -1},
        {"timeout keeps precision, zeroes speed", 1000, {ScoreType::PRECISION, ScoreType::SPEED}, kRules, 2, 1, 20.f,
         EndingType::TIMEOUT, 425, 0, -1},
        {"loss zeroes all", 900, {ScoreType::PRECISION, ScoreType::SPEED, ScoreType::STRENGTH}, kRules, 1, 0, 5.f,
         EndingType::LOSE, 0, 0, 0},
        {"strength left to the level", 1000, {ScoreType::STRENGTH, ScoreType::PRECISION}, kRules, 1, 0, 0.f,
         EndingType::WIN, 470, -1, 500},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(MakeMission(c.maxScore, c.types), c.rules);
        for (int i = 0; i < c.misses; ++i) gameplay->Missed();
        for (int i = 0; i < c.minorMisses; ++i) gameplay->MinorMissed();
        // Set right before the end, so that no frame adds to the time used.
        Elapse(c.elapsed);
        gameplay->EndGame(c.ending);
        EXPECT_EQ(Score(ScoreType::PRECISION), c.precision);
        EXPECT_EQ(Score(ScoreType::SPEED), c.speed);
        EXPECT_EQ(Score(ScoreType::STRENGTH), c.strength);
        EXPECT_TRUE(gameplay->isEnding);
        EXPECT_EQ(Time::timeScale, 0.f);
        // The end of a mission leaves time stopped; it is put back so that neither the next round
        // nor the next case inherits that.
        Time::timeScale = 1.f;
    }
}

TEST_F(ScoringTest, GradeThresholdsAreStrict) {
    Begin(MakeMission(1000, {ScoreType::PRECISION}));
    // With a maximum of 1000 a grade needs more than 900, 750 or 500 points, and exactly 900 is
    // still GOOD. The score alone goes no lower than BAD, even at 0.
    const std::vector<std::pair<int32_t, ResultatType>> grades = {
        {1000, ResultatType::VERYGOOD}, {901, ResultatType::VERYGOOD}, {900, ResultatType::GOOD},
        {751, ResultatType::GOOD},      {750, ResultatType::NORMAL},   {501, ResultatType::NORMAL},
        {500, ResultatType::BAD},       {0, ResultatType::BAD}};
    for (const auto& [score, grade] : grades) EXPECT_EQ(gameplay->GetResultatType(score), grade) << score;
}

TEST_F(ScoringTest, BonusTimeRaisesSpeed) {
    Begin(MakeMission(1000, {ScoreType::SPEED}));
    Elapse(31.f);
    // The bonus lowers the time used from 31 to 26 s, so the speed loses (26 - 10) / 2 = 8 steps
    // instead of 10.5.
    gameplay->BonusTime(5.f);
    EXPECT_FLOAT_EQ(gameplay->chronometer->RealCurrentTime(), 26.f);
    gameplay->EndGame(EndingType::WIN);
    EXPECT_EQ(Score(ScoreType::SPEED), 460);  // 500 − floor(8 × 5), against 448 without the bonus
}

TEST_F(ScoringTest, SecondEndGameIsIgnored) {
    Begin(MakeMission(1000, {ScoreType::PRECISION, ScoreType::SPEED}));
    int ends = 0;
    gameplay->onEnd.AddListener([&] { ++ends; });
    // A major miss ends the mission as a loss by itself, so both calls below come too late. Had
    // the WIN counted, the total would be 1000 and not 0.
    gameplay->MajorMissed();
    gameplay->EndGame(EndingType::WIN);
    gameplay->EndGame(std::string("TIMEOUT"));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(gameplay->GetTotalScore(), 0);
    EXPECT_TRUE(log->Contains("MajorMissed"));
}

TEST_F(ScoringTest, EndGameByNameParsesExactCase) {
    Begin(MakeMission(1000, {ScoreType::PRECISION, ScoreType::SPEED}));
    // A name that matches no ending leaves the mission running, and a later call with the right
    // one still takes effect.
    gameplay->EndGame(std::string("timeout"));
    EXPECT_FALSE(gameplay->isEnding);
    gameplay->EndGame(std::string("TIMEOUT"));
    EXPECT_TRUE(gameplay->isEnding);
    EXPECT_EQ(Score(ScoreType::SPEED), 0);
    EXPECT_EQ(Score(ScoreType::PRECISION), 500);
}

TEST_F(ScoringTest, ClockEndTimesTheMissionOut) {
    Begin(MakeMission(1000, {ScoreType::PRECISION, ScoreType::SPEED}));
    gameplay->Missed();
    // Half a second is left and one second is run, so the clock reaches its end during play and
    // ends the mission without a call to EndGame.
    gameplay->chronometer->CurrentTime(0.5f);
    RunFor(1.f);
    ASSERT_TRUE(gameplay->isEnding);
    EXPECT_EQ(Score(ScoreType::SPEED), 0);
    EXPECT_EQ(Score(ScoreType::PRECISION), 470);
    // The end panel appears in real time, then the sheet shows the timeout remark.
    RunFor(2.f);
    Ending* sheet = gameplay->_ending.Get();
    ASSERT_TRUE(sheet->gameObject()->activeSelf());
    EXPECT_EQ(sheet->jimText->text, Localization::GetTranslation("Resultat/TIMEOUT_jim"));
    EXPECT_EQ(sheet->_scoresText[ScoreType::PRECISION]->text, "470");
    // The mission does not list strength, so its line on the sheet is hidden instead of showing a
    // zero.
    EXPECT_FALSE(sheet->_scoresText[ScoreType::STRENGTH]->gameObject()->activeSelf());
    EXPECT_EQ(sheet->totalText->text, "470 points");
    // 470 of 1000 is graded BAD, for which the panel offers a replay.
    EXPECT_TRUE(Pause()->replayButton->gameObject()->activeSelf());
}

TEST_F(ScoringTest, FocusLossPausesOnlyDuringPlay) {
    Begin(MakeMission(1000, {ScoreType::PRECISION}));
    engine->SetApplicationFocus(false);
    EXPECT_TRUE(gameplay->IsPaused());
    EXPECT_EQ(Time::timeScale, 0.f);
    // The pause panel is the one entry in the navigation.
    EXPECT_EQ(NavigationManager::Count(), 1u);
    EXPECT_TRUE(Pause()->continuousButton->gameObject()->activeSelf());
    // Closing the panel resumes play once it has finished disappearing.
    Pause()->Hide();
    RunFor(2.f);
    EXPECT_FALSE(gameplay->IsPaused());
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(NavigationManager::Count(), 0u);

    engine->SetApplicationFocus(true);
    gameplay->EndGame(EndingType::WIN);
    engine->SetApplicationFocus(false);
    // One removal has to empty the navigation: losing focus after the end must not have added a
    // pause entry to that of the end panel.
    gameplay->DequeueNavigation();
    EXPECT_EQ(NavigationManager::Count(), 0u);
    // Pause and end share one panel; after the end it offers no way to continue.
    EXPECT_FALSE(Pause()->continuousButton->gameObject()->activeSelf());
    EXPECT_TRUE(Pause()->replayButton->gameObject()->activeSelf());  // 500 of 1000 grades BAD: replay offered
}

TEST_F(ScoringTest, SceneStartScalesGravity) {
    LoadPractice();
    // Set before the first frame, in which the scene start reads it: 9.8 × 0.5 = 4.9.
    gameplay->_speedPhysics = 0.5f;
    Step();
    EXPECT_EQ(Physics::gravity(), Vector3(0.f, -4.9f, 0.f));
    EXPECT_FLOAT_EQ(gameplay->gameInterface->alpha(), 0.f);  // hidden until play begins
}

TEST_F(ScoringTest, TutorialGatesPlay) {
    LoadPractice();
    // Beginning play must switch the interface object on as well as raise its alpha, or it would
    // stay unseen.
    gameplay->gameInterface->gameObject()->SetActive(false);  // an interface authored hidden
    Step();
    Tutorial* tutorial = gameplay->_startTutorial.Get();
    EXPECT_FALSE(gameplay->gameStarted());
    ASSERT_TRUE(tutorial->gameObject()->activeSelf());
    EXPECT_EQ(tutorial->Pages().size(), 3u);
    EXPECT_FALSE(gameplay->chronometer->isPlaying());
    EXPECT_EQ(Time::timeScale, 0.f) << "the world waits behind the card";
    // The first page shows as the panel opens; "previous" and "next" stop at the ends, Start is on every page.
    auto part = [tutorial](const char* name) -> GameObject* {
        // Searches the tutorial alone and includes hidden objects, since the previous button is
        // hidden on the first page.
        for (Transform* t : tutorial->gameObject()->GetComponentsInChildren<Transform>(true))
            if (t->gameObject()->name() == name) return t->gameObject();
        return nullptr;
    };
    GameObject* previous = part("Previous");
    GameObject* next = part("Next");
    GameObject* start = part("Start");
    ASSERT_TRUE(previous && next && start);
    const struct { const char* press; int step; bool previous, next; } pages[] = {
        {"", 0, false, true}, {"Next", 1, true, true}, {"Next", 2, true, false},
        {"Previous", 1, true, true}, {"Next", 2, true, false}};
    // In the room the buttons cannot go round: Previous is hidden on step 0 and Next on step 2,
    // although Tutorial::Next itself would go from the last step to the first.
    for (const auto& page : pages) {
        SCOPED_TRACE(page.step);
        if (*page.press) part(page.press)->GetComponent<Button>()->Press();
        EXPECT_EQ(tutorial->currentStep(), page.step);
        EXPECT_EQ(previous->activeSelf(), page.previous);
        EXPECT_EQ(next->activeSelf(), page.next);
        EXPECT_TRUE(start->activeInHierarchy());
    }
    start->GetComponent<Button>()->Press();
    EXPECT_TRUE(gameplay->gameStarted());
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());
    EXPECT_TRUE(gameplay->chronometer->isPlaying());
    // The interface fades in once play begins; 1.5 s is enough for its alpha to reach 1.
    RunFor(1.5f);
    EXPECT_TRUE(gameplay->gameInterface->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(gameplay->gameInterface->alpha(), 1.f);
}

TEST_F(ScoringTest, BackOnTheTutorialStartsPlayAndTheNextBackPauses) {
    LoadPractice();
    Step();
    ASSERT_TRUE(gameplay->_startTutorial->gameObject()->activeSelf());
    PressBack();
    EXPECT_TRUE(gameplay->gameStarted());
    EXPECT_FALSE(gameplay->_startTutorial->gameObject()->activeSelf());
    // One press does one thing: the Back that closes the card must not open the pause panel too.
    EXPECT_FALSE(gameplay->IsPaused());
    PressBack();
    EXPECT_TRUE(gameplay->IsPaused());
}

}  // namespace
}  // namespace veka::test
