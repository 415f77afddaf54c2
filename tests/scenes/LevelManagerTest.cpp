/*
 * Drives the level loader through its ways of changing scene: directly, through the loading scene,
 * and in the background until told to switch. The tests issue a request, step simulated frames and
 * compare the active scene with the table's index for the level. They also pin down what happens
 * to requests that are repeated, unknown or remapped.
 */
#include "SceneWorld.h"
#include "scenes/LoadingProgressBar.h"

namespace veka::test {
namespace {

using LevelManagerTest = SceneWorld;

TEST_F(LevelManagerTest, EveryLevelHasANamedSceneAndTheControllersSurviveLoads) {
    for (int32_t l = 0; l < EnumCount<Level>(); ++l)
        EXPECT_EQ(engine->scenes().NameOf(Index(Level(l))), EnumName(Level(l)));
    ASSERT_NE(loader, nullptr);
    GameManager* game = GameManager::Instance();
    loader->RunLevel(Level::OPTION, LevelManager::LoadType::NORMAL, false);
    Step();
    EXPECT_TRUE(IsActive(Level::OPTION));
    EXPECT_EQ(LevelManager::Instance(), loader);
    EXPECT_EQ(GameManager::Instance(), game);
    EXPECT_EQ(LoadingScreenManager::loadingSceneIndex, Index(Level::LOADING));
}

TEST_F(LevelManagerTest, ASecondRequestIsIgnoredEvenForced) {
    loader->RunLevel(Level::OPTION, LevelManager::LoadType::LOADING, false);
    // The first request is still running here, so even `true` for the force argument does not
    // replace it.
    loader->RunLevel(Level::CHARACTER, LevelManager::LoadType::NORMAL, true);
    EXPECT_EQ(loader->GetCurrentLevel(), Level::OPTION);
    RunFor(1.f);
    EXPECT_TRUE(IsActive(Level::OPTION));
    EXPECT_FALSE(loader->IsRunning());
}

TEST_F(LevelManagerTest, TheActiveSceneWithoutForceIsNotReloaded) {
    Scene* before = Active();
    // Stopped time makes the side effect visible: the request loads nothing, yet it puts the scale
    // back to 1.
    Time::timeScale = 0.f;
    loader->RunLevel(Level::MAIN, LevelManager::LoadType::NORMAL, false);
    EXPECT_FALSE(loader->IsRunning());
    EXPECT_EQ(Time::timeScale, 1.f);
    Step();
    EXPECT_EQ(Active(), before);
}

TEST_F(LevelManagerTest, BackgroundLoadWaitsAtNinetyPercentForSwitchScene) {
    loader->RunLevel(Level::CHARACTER, LevelManager::LoadType::ASYNC, false);
    StepFrames(10);
    EXPECT_TRUE(loader->AsyncLoadIsDone());
    EXPECT_TRUE(IsActive(Level::MAIN));
    EXPECT_TRUE(loader->IsRunning());
    // Until this call the finished load stays parked behind the main menu, and the loader counts
    // as running.
    loader->SwitchScene();
    StepFrames(2);
    EXPECT_TRUE(IsActive(Level::CHARACTER));
    EXPECT_FALSE(loader->IsRunning());
    EXPECT_TRUE(log->Contains("switching"));
}

TEST_F(LevelManagerTest, LoadingSceneShowsItsBarThenTheMissionAndAForcedReplayReloads) {
    // The first pass starts from the main menu, the second from OTAGE itself, where the request
    // names the active level and is forced. The changed instance id proves that a new scene was
    // built.
    for (int pass = 0; pass < 2; ++pass) {
        const uint64_t before = Active()->GetInstanceID();
        loader->RunLevel(Level::OTAGE, LevelManager::LoadType::LOADING, true);
        Step();
        ASSERT_TRUE(IsActive(Level::LOADING)) << pass;
        GameObject* barObject = GameObject::Find("ProgressBar");
        ASSERT_NE(barObject, nullptr);
        auto* bar = barObject->GetComponent<LoadingProgressBar>();
        ASSERT_NE(bar, nullptr);
        StepFrames(3);
        EXPECT_EQ(bar->fillAmount, 1.f);
        EXPECT_TRUE(IsActive(Level::LOADING));  // waiting out waitOnLoadEnd
        RunFor(0.5f);
        EXPECT_TRUE(IsActive(Level::OTAGE)) << pass;
        EXPECT_NE(Active()->GetInstanceID(), before);
        EXPECT_FALSE(loader->IsRunning());
    }
}

TEST_F(LevelManagerTest, UnknownNamesAreDroppedAndTheTableCanBeRemapped) {
    loader->RunLevel("NOWHERE", "NORMAL", false);
    EXPECT_FALSE(loader->IsRunning());
    // OPTION now carries CREDIT's index, so the request by name below ends in the CREDIT scene.
    loader->SetLevelID(Level::OPTION, Index(Level::CREDIT));
    EXPECT_EQ(loader->GetLevelID(Level::OPTION), Index(Level::CREDIT));
    loader->RunLevel("OPTION", "NORMAL", false);
    Step();
    EXPECT_TRUE(IsActive(Level::CREDIT));
}

}  // namespace
}  // namespace veka::test
