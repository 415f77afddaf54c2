/*
 * Checks that a level request made through the level loader also raises the deep link of that
 * level. The fixture registers its own mission scene, holding a link table with one entry, and its
 * listener appends to `raised`. The tests drive the loader, step frames until the scene is active
 * and then read that vector.
 */
#include "SceneWorld.h"
#include "services/DeepLink.h"
#include "services/DeepLinkManager.h"

namespace veka::test {
namespace {

/// A scene serving the mission and competition levels, whose links count what they were asked for.
class DeepLinkLoad : public SceneWorld {
protected:
    void SetUp() override {
        engine->scenes().Register(Index(Level::MISSION), "MISSION", [this](Scene& scene) {
            SceneRegistry::AddControllers(scene);
            GameObject* go = scene.CreateGameObject("Links");
            auto* links = go->AddComponent<DeepLinkManager>();
            auto* missions = scene.CreateGameObject("Missions", go->transform())->AddComponent<DeepLink>();
            missions->Link.AddListener([this] { raised.push_back(Level::MISSION); });
            links->_deepLinks.Insert(Level::MISSION, missions);
        });
    }
    // One entry per raise, so the size shows how often the link ran.
    std::vector<Level> raised;
};

TEST_F(DeepLinkLoad, TheLinkOfTheRequestedLevelRunsOnceTheSceneHasLoaded) {
    loader->RunLevel(Level::MISSION, LevelManager::LoadType::NORMAL, false);
    Step();
    ASSERT_TRUE(IsActive(Level::MISSION));
    EXPECT_EQ(raised, std::vector<Level>{Level::MISSION});
    // Asked again while active: no reload, the link runs again.
    loader->RunLevel(Level::MISSION, LevelManager::LoadType::NORMAL, false);
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(DeepLinkLoad, ALevelWithoutLinkEntryRaisesNothing) {
    loader->RunLevel(Level::MISSION, LevelManager::LoadType::LOADING, false);
    RunFor(1.f);
    ASSERT_TRUE(IsActive(Level::MISSION));
    // Loading the mission has its own link to raise; clearing leaves only what the OPTION request
    // adds.
    raised.clear();
    loader->RunLevel(Level::OPTION, LevelManager::LoadType::NORMAL, false);
    Step();
    EXPECT_TRUE(IsActive(Level::OPTION));
    EXPECT_TRUE(raised.empty());
}

}  // namespace
}  // namespace veka::test
