/*
 * Maps each level to the function that builds its scene, and holds the tournament content and
 * scene table those functions read. Install comes first; RegisterAll can then walk the table and
 * give the scene manager a builder for each level. Loading a scene runs its builder, and the ones
 * made here add the controllers before anything else. When data is being watched, an edit leads to
 * Rebuild, which repeats the start-up checks and loads the active scene again through the same
 * builders.
 */
#include "app/SceneRegistry.h"
#include "app/LevelTable.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "gestures/ShapeRecorderScene.h"
#include "kit/DataWatcher.h"
#include "kit/Layout.h"
#include "kit/LayoutFile.h"
#include "kit/ProgressBarFill.h"
#include "kit/SceneKit.h"
#include "kit/Theme.h"
#include "levels/practice/PracticeScene.h"
#include "menus/CharacterScene.h"
#include "menus/CompetitionScene.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuScreen.h"
#include "menus/MenuSounds.h"
#include "menus/OptionScene.h"
#include "menus/PlaceholderScene.h"
#include "menus/PodiumScene.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Localization.h"
#include "platform/services/Log.h"
#include "platform/services/StoragePaths.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "popups/PopupTemplates.h"
#include "scenes/BackToPrincipalMenu.h"
#include "scenes/BackToSelectCharacter.h"
#include "scenes/LoadingProgressBar.h"
#include "scenes/LoadingScreenManager.h"
#include "scenes/NavigationManager.h"
#include "scenes/SceneTable.h"
#include "scenes/VideoScenes.h"
#include "services/DeepLinkManager.h"
#include "services/AudioManager.h"
#include "services/SceneAudio.h"
#include "tournament/GameManager.h"
#include "tournament/TournamentContent.h"

namespace veka {

namespace {

// Both pointers are null until Install fills them. They point to const data, so a scene being
// built cannot change what the next one will read through them.
struct State {
    std::shared_ptr<const TournamentContent> content;
    std::shared_ptr<const SceneTable> table;
};

PerEngine<State> state{[] { return State(); }};
State& Registry() { return state.value(); }

constexpr const char* kLoadingLayout = "ui/loading.json";
// Used both by the start-up check and by the build, so a loading layout without this gauge is
// refused before BuildLoadingScene asks for it.
constexpr LayoutNeed kLoadingNeeds[] = {{"ProgressBar", ElementKind::gauge}};

// Searching backwards from position 0 can match only at the very start: "i18n/fr.json" has the
// prefix "i18n/", while "ui/i18n/fr.json" does not.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

/// An edit under data/: reread what the scenes are built from, check it, then build the active scene
/// again; a damaged edit leaves the running scene as it is.
void Rebuild(const std::vector<std::string>& changed) {
    for (const std::string& file : changed) Log::Info("data changed: data/" + file);
    // Cached data is dropped before the checks below; otherwise they could pass on what was read
    // before the edit.
    Theme::Forget();
    LayoutFile::Forget();
    AnimatorController::ClearCache();
    if (std::any_of(changed.begin(), changed.end(), [](const std::string& f) { return StartsWith(f, "i18n/"); }))
        Localization::LoadLanguages();
    try {
        // Runs before the scene is touched. On a ContentError the function returns without loading
        // anything, so the player stays in the running scene.
        SceneRegistry::CheckLayouts();
    } catch (const ContentError& e) {
        Log::Error(std::string("data not applied, the scene goes on: ") + e.what());
        return;
    }
    SceneManager& scenes = Engine::Current().scenes();
    Scene* active = scenes.GetActiveScene();
    if (!active) return;
    // The time scale is global and outlives a scene, so a rebuild during a pause would otherwise
    // leave the new scene frozen.
    Time::timeScale = 1.f;
    // Loading the active scene's own index runs its registered builder again, so the scene starts
    // over from the edited data.
    scenes.LoadScene(active->buildIndex());
}

}  // namespace

// The order matters. The checks come before the pointers are stored, so a damaged file throws and
// leaves the previous content and table in place. The loading index is looked up last because
// Table() throws until the table is stored.
void SceneRegistry::Install(std::shared_ptr<const TournamentContent> content, std::shared_ptr<const SceneTable> table) {
    LevelTable::Install();
    CheckLayouts();
    Registry().content = std::move(content);
    Registry().table = std::move(table);
    // A table without a loading level leaves the loading screen's index as it was.
    if (const int32_t* loading = Table().LevelMap.Find(Level::LOADING)) LoadingScreenManager::loadingSceneIndex = *loading;
    // A loaded scene opens in the state its links name for the level it was loaded for.
    LevelManager::callDeepLink = [](Level level) {
        // The manager is looked up at each call rather than captured, so the hook does nothing
        // while there is none.
        if (DeepLinkManager* links = DeepLinkManager::Instance()) links->CallDeepLink(level);
    };
}

// Fails loudly when a builder runs before Install, instead of dereferencing null. The reference is
// into the stored object, so it should not be kept across another Install.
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
    // The lambdas read Content() when a scene is built, not when it is registered. Capturing the
    // scene by reference is fine in the menu cases because BuildMenu calls the inner function
    // before it returns.
    switch (level) {
        case Level::LOADING: return [](Scene& s) { BuildLoadingScene(s); };
        case Level::MAIN: return [](Scene& s) { BuildMenu(s, Level::MAIN, [&s] { BuildMainMenu(s, Content().settings.maxLuckyCard); }); };
        case Level::OPTION: return [](Scene& s) { BuildMenu(s, Level::OPTION, [&s] { BuildOptionScene(s, Content().settings.maxLuckyCard); }); };
        case Level::CHARACTER: return [](Scene& s) { BuildMenu(s, Level::CHARACTER, [&s] { BuildCharacterScene(s); }); };
        // The mission list is the competition screen opened on its missions, with the same Back.
        case Level::COMPETITION:
        // Passing COMPETITION for both levels is what gives the mission list the competition
        // screen's Back.
        case Level::MISSION: return [](Scene& s) { BuildMenu(s, Level::COMPETITION, [&s] { BuildCompetitionScene(s); }); };
        case Level::PODIUM: return [](Scene& s) { BuildMenu(s, Level::PODIUM, [&s] { BuildPodiumScene(s); }); };
        case Level::INTRO: return [](Scene& s) { AddControllers(s); BuildIntroScene(s); };
        case Level::ENDING: return [](Scene& s) { AddControllers(s); BuildEndingScene(s); };
        case Level::CREDIT: return [](Scene& s) { AddControllers(s); BuildCreditScene(s); };
        default: break;
    }
    // Reached only by levels not named in the switch. The row's function pointer is copied into
    // the lambda, which adds the controllers first because mission builders do not add them. A row
    // with a null builder falls through to the placeholder.
    if (const LevelRow* row = LevelTable::Find(level); row && row->build)
        return [build = row->build](Scene& s) {
            AddControllers(s);
            build(s);
        };
    // The level is captured by value because the lambda outlives this call.
    return [level](Scene& s) { BuildPlaceholder(s, level); };
}

void SceneRegistry::RegisterAll(SceneManager& scenes) {
    // Each scene is registered under its level's enum name, the spelling that scene names on the
    // command line are matched against.
    for (const auto& entry : Table().LevelMap)
        scenes.Register(entry.value, std::string(EnumName(entry.key)), BuilderOf(entry.key));
    scenes.Register(kFirstSceneIndex, kFirstSceneName, [](Scene& s) {
        AddControllers(s);
        BuildFirstScene(s);
    });
    RegisterPracticeScene(scenes);
    RegisterShapeRecorderScene(scenes, kFirstSceneIndex);
}

// Puts the game manager and the level loader on one object and fills both from the installed data.
// It throws std::logic_error when Install has not run. Call it once per scene, before builders
// that rely on either component.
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
    // A level with no Back entry still has its NavigationManager, but no component that leads out
    // of the scene.
    if (!back) return;
    NavigationScene* nav = nullptr;
    switch (back->kind) {
        case SceneTable::Back::Kind::BackToPrincipalMenu: nav = go->AddComponent<BackToPrincipalMenu>(); break;
        case SceneTable::Back::Kind::BackToSelectCharacter: nav = go->AddComponent<BackToSelectCharacter>(); break;
        // Kinds without a class of their own use the base component. The two special kinds derive
        // from it, so the common fields below are set through one pointer.
        default: nav = go->AddComponent<NavigationScene>(); break;
    }
    nav->backLevel = back->backLevel;
    nav->loadType = back->loadType;
    // Only the return to character selection has this field. For the other kinds the cast gives
    // null and the value is ignored.
    if (auto* toCharacters = dynamic_cast<BackToSelectCharacter*>(nav)) toCharacters->onceStarted = back->onceStarted;
}

// Run by Install at start-up and by Rebuild after an edit, so a new screen with a layout needs its
// check added here to be covered in both cases. The first check that throws ends the list.
void SceneRegistry::CheckLayouts() {
    Theme::Current();
    MenuScreen::CheckLayouts();
    MenuSounds::Check();
    CheckMainMenuLayout();
    CheckOptionLayout();
    CheckCharacterLayout();
    CheckCompetitionLayout();
    CheckPodiumLayout();
    CheckPlaceholderLayout();
    Layout::Check(kLoadingLayout, "Loading", kLoadingNeeds);
    CheckPracticeLayout();
    CheckShapeRecorderLayout();
    LevelTable::CheckAll();
    CheckPopupLayouts();
}

void SceneRegistry::WatchData(Engine& engine) {
    // The engine owns the watcher as one of its systems; the pointer is used only for the log
    // line. Rebuild is handed over as the callback for changed files.
    auto* watcher = engine.AddSystem(std::make_unique<DataWatcher>(StoragePaths::DataPath(""), Rebuild));
    Log::Info("watching " + std::to_string(watcher->watchedCount()) + " files under " + StoragePaths::DataPath(""));
}

// Builds the screen shown between scenes. It adds no navigation, so there is no Back here.
void SceneRegistry::BuildLoadingScene(Scene& scene) {
    AddControllers(scene);
    const SceneTable& table = Table();
    GameObject* go = scene.CreateGameObject("LoadingScreen");
    auto* manager = go->AddComponent<LoadingScreenManager>();
    Canvas* canvas = SceneKit::MakeCanvas("Interface");
    const Layout ui = Layout::Build(kLoadingLayout, "Loading", canvas->transform(), kLoadingNeeds);
    GameObject* bar = ui.Object("ProgressBar");
    manager->progressBar = bar->AddComponent<LoadingProgressBar>();
    auto* view = bar->AddComponent<ProgressBarFill>();
    // The gauge object carries both the progress component and the view that draws it. The view
    // and the manager are given the same progress component, so the fill follows the one the
    // manager holds.
    view->bar = manager->progressBar;
    view->fill = Ref<Image>(ui.Gauge("ProgressBar"));
    manager->waitOnLoadEnd = table.waitOnLoadEnd;
    manager->loadSceneMode = table.loadSceneMode;
    manager->loadThreadPriority = table.loadThreadPriority;
}

// The frame shared by the menu screens: the inner function adds the screen itself, and the level
// decides which Back it gets. That level may differ from the one being loaded, as it does for the
// mission list.
void SceneRegistry::BuildMenu(Scene& scene, Level level, const std::function<void()>& build) {
    AddControllers(scene);
    AudioManager* audio = AddSceneAudio();
    // Must come before MenuSounds::Dress, which works on the finished scene and would miss
    // controls added later.
    build();
    AddNavigation(scene, level);
    // The podium plays its own music.
    MenuSounds::Dress(scene, level == Level::PODIUM ? nullptr : audio);
}

// Stands in for a level without a builder, with controllers and sound like a real scene, so it can
// still be reached and left.
void SceneRegistry::BuildPlaceholder(Scene& scene, Level level) {
    AddControllers(scene);
    AudioManager* audio = AddSceneAudio();
    BuildPlaceholderScene(scene, level, audio);
    // A mission is left through its panels; the mission controller takes Back when play begins.
    if (!LevelTable::Find(level)) AddNavigation(scene, level);
}

}  // namespace veka
