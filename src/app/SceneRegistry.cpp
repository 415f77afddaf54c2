#include "app/SceneRegistry.h"

#include <array>
#include <stdexcept>

#include "platform/core/PerEngine.h"
#include "platform/core/Scene.h"
#include "levels/practice/PracticeScene.h"
#include "scenes/BackToPrincipalMenu.h"
#include "scenes/BackToSelectCharacter.h"
#include "scenes/LoadingProgressBar.h"
#include "scenes/LoadingScreenManager.h"
#include "scenes/NavigationManager.h"
#include "scenes/SceneTable.h"
#include "scenes/VideoScenes.h"
#include "services/DeepLinkManager.h"
#include "services/SceneAudio.h"
#include "mission/DifficultyManager.h"
#include "tournament/GameManager.h"
#include "tournament/TournamentContent.h"

namespace veka {

namespace {

struct State {
    std::shared_ptr<const TournamentContent> content;
    std::shared_ptr<const SceneTable> table;
};

PerEngine<State> state{[] { return State(); }};
State& Registry() { return state.value(); }

}  // namespace

void SceneRegistry::Install(std::shared_ptr<const TournamentContent> content, std::shared_ptr<const SceneTable> table) {
    Registry().content = std::move(content);
    Registry().table = std::move(table);
    if (const int32_t* loading = Table().LevelMap.Find(Level::LOADING)) LoadingScreenManager::loadingSceneIndex = *loading;
    // A loaded scene opens in the state its links name for the level it was loaded for.
    LevelManager::callDeepLink = [](Level level) {
        if (DeepLinkManager* links = DeepLinkManager::Instance()) links->CallDeepLink(level);
    };
}

const TournamentContent& SceneRegistry::Content() {
    if (!Registry().content) throw std::logic_error("scene content not installed");
    return *Registry().content;
}

const SceneTable& SceneRegistry::Table() {
    if (!Registry().table) throw std::logic_error("scene table not installed");
    return *Registry().table;
}

// The one list of scenes: each level's builder, then the scenes outside the table. A level without a
// builder of its own yet is a placeholder named after it.
SceneBuilder SceneRegistry::BuilderOf(Level level) {
    switch (level) {
        case Level::LOADING: return [](Scene& s) { BuildLoadingScene(s); };
        case Level::INTRO: return [](Scene& s) { AddControllers(s); BuildIntroScene(s); };
        case Level::ENDING: return [](Scene& s) { AddControllers(s); BuildEndingScene(s); };
        case Level::CREDIT: return [](Scene& s) { AddControllers(s); BuildCreditScene(s); };
        default: return [level](Scene& s) { BuildPlaceholder(s, level); };
    }
}

void SceneRegistry::RegisterAll(SceneManager& scenes) {
    for (const auto& entry : Table().LevelMap)
        scenes.Register(entry.value, std::string(EnumName(entry.key)), BuilderOf(entry.key));
    scenes.Register(kFirstSceneIndex, kFirstSceneName, [](Scene& s) {
        AddControllers(s);
        BuildFirstScene(s);
    });
    RegisterPracticeScene(scenes);
}

void SceneRegistry::AddControllers(Scene& scene) {
    GameObject* go = scene.CreateGameObject("GameManager");
    auto* game = go->AddComponent<GameManager>();
    game->ApplyContent(Content());
    auto* loader = go->AddComponent<LevelManager>();
    loader->LevelMap = Table().LevelMap;
}

void SceneRegistry::AddNavigation(Scene& scene, Level level) {
    GameObject* go = scene.CreateGameObject("Navigation");
    go->AddComponent<NavigationManager>();
    const SceneTable::Back* back = Table().back.Find(level);
    if (!back) return;
    NavigationScene* nav = nullptr;
    switch (back->kind) {
        case SceneTable::Back::Kind::BackToPrincipalMenu: nav = go->AddComponent<BackToPrincipalMenu>(); break;
        case SceneTable::Back::Kind::BackToSelectCharacter: nav = go->AddComponent<BackToSelectCharacter>(); break;
        default: nav = go->AddComponent<NavigationScene>(); break;
    }
    nav->backLevel = back->backLevel;
    nav->loadType = back->loadType;
}

void SceneRegistry::BuildLoadingScene(Scene& scene) {
    AddControllers(scene);
    const SceneTable& table = Table();
    GameObject* go = scene.CreateGameObject("LoadingScreen");
    auto* manager = go->AddComponent<LoadingScreenManager>();
    GameObject* bar = scene.CreateGameObject("ProgressBar", go->transform());
    manager->progressBar = bar->AddComponent<LoadingProgressBar>();
    manager->waitOnLoadEnd = table.waitOnLoadEnd;
    manager->loadSceneMode = table.loadSceneMode;
    manager->loadThreadPriority = table.loadThreadPriority;
}

void SceneRegistry::BuildPlaceholder(Scene& scene, Level level) {
    AddControllers(scene);
    AddSceneAudio();
    GameObject* root = scene.CreateGameObject(std::string(EnumName(level)));
    // Opening the options screen applies the stored difficulty mode.
    if (level == Level::OPTION) root->AddComponent<DifficultyManager>()->maxLuckyCard = Content().settings.maxLuckyCard;
    AddNavigation(scene, level);
}

}  // namespace veka
