/*
 * Tests how a difficulty mode reaches the rest of the game from the options screen and from a
 * mission. The options tests build the screen, step frames so its components run, change the mode,
 * then read the outcome from the game manager and from Preferences. The mission test calls the
 * manager directly and looks at the scoring rules it applies.
 */
#include "TournamentTestWorld.h"
#include "platform/services/Preferences.h"
#include "menus/DifficultyOption.h"
#include "mission/DifficultyManager.h"
#include "tournament/LuckyCardSelector.h"
#include "mission/GameplayManager.h"

namespace veka::test {
namespace {

// Stands in for the lucky card widget: it passes the count straight to the game manager, so the
// tests can read there what the options screen asked for.
struct Selector : Component, LuckyCardSelector {
    int refreshes = 0;
    void SetLuckyCard(int32_t n) override {
        GameManager::Instance()->SetLuckyCard(n);
        ++refreshes;
    }
    void UpdateDisplay() override { ++refreshes; }
};

class DifficultyManagerTest : public TournamentWorld {
protected:
    DifficultyOption* OpenOptions() {
        Scene::BuildScope scope;  // fields are set before the components wake, as a scene builder does
        GameObject* go = GameObject::Create("Options");
        auto* selector = go->AddComponent<Selector>();
        auto* d = go->AddComponent<DifficultyOption>();
        // One maximum per mode, in enum order: APPRENTI 20, NINJA 10, ELITE 5.
        d->maxLuckyCard = {20, 10, 5};
        d->luckyCardGesture = selector;
        d->label = [this](const std::string& t) { label = t; };
        return d;
    }
    std::string label;
};

TEST_F(DifficultyManagerTest, FreshOptionsScreenTakesTheControllersMode) {
    // Until the save is loaded the screen must apply nothing, however many frames pass. The first
    // frame afterwards applies NINJA and the maximum drops from 20 to 10.
    save.loaded = false;
    DifficultyOption* d = OpenOptions();
    StepFrames(3);
    EXPECT_EQ(game->MaxLuckCard(), 20);  // still waiting for the save
    save.loaded = true;
    Step();
    EXPECT_EQ(d->_difficultyMode, DifficultyMode::NINJA);
    EXPECT_EQ(game->MaxLuckCard(), 10);
    EXPECT_EQ(game->NbLuckyCard(), 10);
}

TEST_F(DifficultyManagerTest, SteppingWrapsAndStoresBothPreferences) {
    DifficultyOption* d = OpenOptions();
    Step();
    d->NextDifficulty();
    EXPECT_EQ(d->_difficultyMode, DifficultyMode::ELITE);
    EXPECT_EQ(game->NbLuckyCard(), 5);  // lowered to ELITE's maximum
    d->NextDifficulty();
    EXPECT_EQ(d->_difficultyMode, DifficultyMode::APPRENTI);
    EXPECT_EQ(game->difficultyType, DifficultyMode::APPRENTI);
    d->PrevDifficulty();
    EXPECT_EQ(d->_difficultyMode, DifficultyMode::ELITE);
    Preferences::Reload();
    // The default of -1 matches no expected value, so a key that was never stored fails the check.
    EXPECT_EQ(Preferences::GetInt("DifficultyGame", -1), int(DifficultyMode::ELITE));
    EXPECT_EQ(Preferences::GetInt("LuckyCardGame", -1), 5);
}

TEST_F(DifficultyManagerTest, StoredPreferencesWinAtOpening) {
    Preferences::SetInt("DifficultyGame", int(DifficultyMode::APPRENTI));
    // Seven fits under APPRENTI's maximum of 20 and differs from every maximum, so it can only
    // come from the stored preference.
    Preferences::SetInt("LuckyCardGame", 7);
    DifficultyOption* d = OpenOptions();
    Step();
    EXPECT_EQ(d->_difficultyMode, DifficultyMode::APPRENTI);
    EXPECT_EQ(game->MaxLuckCard(), 20);
    EXPECT_EQ(game->NbLuckyCard(), 7);
}

TEST_F(DifficultyManagerTest, MissingPerModeEntriesLeaveTheMissionsValues) {
    GameObject* go = GameObject::Create("Mission");
    auto* mission = go->AddComponent<GameplayManager>();
    auto* d = go->AddComponent<DifficultyManager>();
    d->gamePlayManager = mission;
    // Two rule sets for three modes: NINJA takes the second, and ELITE has none, so the mission
    // keeps the value 2 while the mode itself still changes.
    d->scoringRules = {ScoringRules{1, 1, 1, 1, 1}, ScoringRules{2, 2, 2, 2, 2}};
    d->Init(DifficultyMode::NINJA);
    EXPECT_EQ(mission->scoringRules.scoreDecrementByMiss, 2.f);
    d->Init(DifficultyMode::ELITE);
    EXPECT_EQ(mission->scoringRules.scoreDecrementByMiss, 2.f);
    EXPECT_EQ(game->difficultyType, DifficultyMode::ELITE);
}

}  // namespace
}  // namespace veka::test
