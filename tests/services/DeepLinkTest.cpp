/*
 * Tests the table that maps levels to deep links, without any scene load. The fixture builds a
 * manager with a single entry for the mission level and counts how often that link is raised.
 * Calls for a level without an entry, or for a link already destroyed, must pass silently.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "services/DeepLink.h"
#include "services/DeepLinkManager.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

class Links : public test::HeadlessFixture {
protected:
    void SetUp() override {
        // Keeps the objects from waking until the end of `SetUp`, when the table is filled.
        Scene::BuildScope scope;
        GameObject* go = GameObject::Create("Links");
        manager = go->AddComponent<DeepLinkManager>();
        auto* missions = GameObject::Create("Missions", go->transform())->AddComponent<DeepLink>();
        missions->Link.AddListener([this] { ++raised; });
        manager->_deepLinks.Insert(Level::MISSION, missions);
    }
    DeepLinkManager* manager = nullptr;
    int raised = 0;
};

TEST_F(Links, TheLevelsLinkIsRaisedAndALevelWithoutEntryRaisesNothing) {
    ASSERT_EQ(DeepLinkManager::Instance(), manager);
    manager->CallDeepLink(Level::MISSION);
    EXPECT_EQ(raised, 1);
    manager->CallDeepLink(Level::COMPETITION);
    EXPECT_EQ(raised, 1);
}

TEST_F(Links, ASecondManagerRemovesItselfAndADestroyedLinkRaisesNothing) {
    auto* second = GameObject::Create("Other")->AddComponent<DeepLinkManager>();
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_EQ(DeepLinkManager::Instance(), manager);
    // The entry stays in the table but its link is destroyed, so the lookup succeeds and the call
    // must still raise nothing.
    Destroy(manager->_deepLinks.Find(Level::MISSION)->Get());
    manager->CallDeepLink(Level::MISSION);
    EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace veka
