/*
 * Gives the scene tests a running world: content and scene table installed, scenes registered, and
 * the main menu loaded and stepped once. Only then is `loader` read, so tests can request levels
 * at once. The helpers translate a level into its scene index and compare it with the active
 * scene.
 */
#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "scenes/LevelManager.h"
#include "scenes/LoadingScreenManager.h"
#include "scenes/NavigationManager.h"
#include "app/SceneRegistry.h"
#include "scenes/SceneTable.h"
#include "support/HeadlessFixture.h"
#include "tournament/GameManager.h"
#include "tournament/TournamentContent.h"

namespace veka::test {

/// The shipped scene table and content, every level registered, the main menu loaded.
class SceneWorld : public HeadlessFixture {
protected:
    SceneWorld() {
        // Static, so content and table are loaded once per test process and shared by the fixtures
        // that follow.
        static auto content = std::make_shared<const TournamentContent>(TournamentContent::Load());
        static auto table = std::make_shared<const SceneTable>(SceneTable::Load());
        SceneRegistry::Install(content, table);
        SceneRegistry::RegisterAll(engine->scenes());
        engine->scenes().LoadScene(Index(Level::MAIN));
        Step();
        loader = LevelManager::Instance();
    }
    ~SceneWorld() override { LoadingScreenManager::ResetCalls(); }

    // The lookup is dereferenced unchecked, so the level must have an entry in the table.
    static int32_t Index(Level level) { return *SceneRegistry::Table().LevelMap.Find(level); }
    Scene* Active() const { return engine->scenes().GetActiveScene(); }
    bool IsActive(Level level) const { return Active() && Active()->buildIndex() == Index(level); }

    LevelManager* loader = nullptr;
};

}  // namespace veka::test
