#include "menus/MainMenuScene.h"

#include "kit/ButtonState.h"
#include "kit/Layout.h"
#include "menus/KeyboardNavigation.h"
#include "menus/LuckyCardGesture.h"
#include "menus/MenuScreen.h"
#include "menus/NewGamePopup.h"
#include "menus/NewGameVersusPopup.h"
#include "menus/NewSingleGameGesture.h"
#include "menus/NewVersusGameGesture.h"
#include "menus/DifficultyOption.h"
#include "menus/QuitQuestion.h"
#include "persistence/SaveManager.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "popups/Popup.h"
#include "scenes/LevelManager.h"
#include "services/ShareSettings.h"
#include "services/SocialNetwork.h"
#include "tournament/GameManager.h"
#include "veka/BuildInfo.h"

namespace veka {

namespace {

constexpr const char* kFile = "ui/main.json";
constexpr LayoutNeed kMenuNeeds[] = {
    {"TournamentNew", ElementKind::button}, {"TournamentLoad", ElementKind::button}, {"Versus", ElementKind::button},
    {"Training", ElementKind::button},      {"Options", ElementKind::button},        {"Credits", ElementKind::button},
    {"Quit", ElementKind::button},          {"Version", ElementKind::label},         {"Loader", ElementKind::panel},
    // The social row.
    {"Facebook", ElementKind::button}, {"Twitter", ElementKind::button}, {"Instagram", ElementKind::button},
    {"Youtube", ElementKind::button},  {"Web", ElementKind::button}};
constexpr LayoutNeed kTournamentNeeds[] = {
    {"Continue", ElementKind::button}, {"New", ElementKind::button}, {"Cancel", ElementKind::button}};
constexpr LayoutNeed kWarningNeeds[] = {
    {"NeverDisplay", ElementKind::toggle}, {"Continue", ElementKind::button}, {"Revert", ElementKind::button}};
constexpr LayoutNeed kVersusNeeds[] = {
    {"Continue", ElementKind::button}, {"New", ElementKind::button}, {"Revert", ElementKind::button}};
constexpr LayoutNeed kQuitNeeds[] = {{"Yes", ElementKind::button}, {"No", ElementKind::button}};

// Does nothing while there is no LevelManager.
void LoadLevel(Level level) {
    if (LevelManager* loader = LevelManager::Instance()) loader->RunLevel(level, LoadType::NORMAL, false);
}

/// The game's pages on the social networks and its site, each opened by its button.
void WireSocialButtons(const Layout& ui, GameObject& root) {
    auto* social = root.AddComponent<SocialNetwork>();
    social->UseSettings();
    const ShareSettings& s = ShareSettings::Current();
    Ref<SocialNetwork> ref(social);
    auto on = [&](const char* name, std::function<void(SocialNetwork&)> action) {
        MenuScreen::OnClick(ui.Button(name), social, [ref, action] {
            if (ref) action(*ref);
        });
    };
    on("Facebook", [user = s.facebookUser](SocialNetwork& n) { n.LaunchFacebook(user); });
    on("Twitter", [user = s.twitterUser](SocialNetwork& n) { n.LaunchTwitter(user); });
    on("Instagram", [user = s.instagramUser](SocialNetwork& n) { n.LaunchInsta(user); });
    on("Youtube", [user = s.youtubeUser](SocialNetwork& n) { n.LaunchYoutube(user); });
    on("Web", [site = s.webAddress](SocialNetwork& n) { n.LaunchWeb(site); });
}

// The popup component is added before PopupFrame runs, because PopupFrame wires the popup's
// display and hide events. `out` receives the layout, from which the caller fetches the popup's
// controls.
template <class T>
T* MakePopup(Transform& parent, const char* section, std::span<const LayoutNeed> needs, Layout& out) {
    GameObject* root = GameObject::Create(section, &parent);
    auto* popup = root->AddComponent<T>();
    out = MenuScreen::PopupFrame(*root, *popup, kFile, section, needs);
    return popup;
}

}  // namespace

void CheckMainMenuLayout() {
    Layout::Check(kFile, "MainMenu", kMenuNeeds);
    Layout::Check(kFile, "TournamentPopup", kTournamentNeeds);
    Layout::Check(kFile, "NewGamePopup", kWarningNeeds);
    Layout::Check(kFile, "NewGameVersusPopup", kVersusNeeds);
    Layout::Check(kFile, "QuitPopup", kQuitNeeds);
}

void BuildMainMenu(Scene&, const std::vector<int32_t>& maxLuckyCard) {
    // The end of the menu's "GoGame" lets the game's first screen, loaded behind it, take over.
    AnimationEvents::Register<SaveManager>("SwitchScene", &SaveManager::SwitchScene);
    // A menu whose animation cannot play (a damaged file) raises the end of its trigger instead.
    AnimationEvents::Register<SaveManager>("EndGoGame", &SaveManager::SwitchScene);

    Canvas* canvas = MenuScreen::MakeInterface("MainMenu");
    GameObject* root = canvas->gameObject();
    root->AddComponent<CanvasGroup>();
    const Layout ui = Layout::Build(kFile, "MainMenu", root->transform(), kMenuNeeds);
    auto* menu = root->AddComponent<Animator>();
    menu->SetController(ui.Settings()["animator"].String());
    menu->updateMode = AnimatorUpdateMode::UnscaledTime;
    const std::string buttonAnimator = ui.Settings()["buttonAnimator"].String();

    auto* save = root->AddComponent<SaveManager>();
    save->loaderPanel = Ref<GameObject>(ui.Object("Loader"));
    MenuScreen::Keys(*canvas)->blocker = save->loaderPanel;

    // The stored difficulty and starting lucky cards apply to the games started here.
    auto* difficulty = root->AddComponent<DifficultyOption>();
    difficulty->maxLuckyCard = maxLuckyCard;
    difficulty->luckyCardGesture = Ref<Component>(root->AddComponent<LuckyCardGesture>());

    WireSocialButtons(ui, *root);

    if (Text* version = ui.Label("Version")) version->SetParameterValue("Version", build::kVersion, false);

    // Popups, in front of the menu.
    Layout tournamentUi, warningUi, versusUi, quitUi;
    auto* tournament = MakePopup<Popup>(*root->transform(), "TournamentPopup", kTournamentNeeds, tournamentUi);
    auto* warning = MakePopup<NewGamePopup>(*root->transform(), "NewGamePopup", kWarningNeeds, warningUi);
    auto* versus = MakePopup<NewGameVersusPopup>(*root->transform(), "NewGameVersusPopup", kVersusNeeds, versusUi);
    auto* quit = MakePopup<Popup>(*root->transform(), "QuitPopup", kQuitNeeds, quitUi);
    root->AddComponent<QuitQuestion>()->popup = Ref<Popup>(quit);
    MenuScreen::OnClick(quitUi.Button("Yes"), quit, [] { Engine::Current().Quit(); });
    MenuScreen::OnClick(quitUi.Button("No"), quit, [p = Ref<Popup>(quit)] { p->Hide(); });

    warning->_toggleNeverDisplay = Ref<Toggle>(warningUi.Toggle("NeverDisplay"));
    MenuScreen::ClickableCaption(warningUi.Toggle("NeverDisplay"));
    warning->_defaultNeverDisplay = warningUi.Settings().Bool("defaultNeverDisplay", false);
    warning->_continueTransition = Ref<Animator>(menu);
    warning->_statePopup = Ref<ButtonState>(MenuScreen::PopupState(*warning));
    MenuScreen::OnClick(warningUi.Button("Continue"), warning, [p = Ref<NewGamePopup>(warning)] { p->Continue(); });
    MenuScreen::OnClick(warningUi.Button("Revert"), warning, [p = Ref<NewGamePopup>(warning)] { p->Revert(); });

    Button* versusButton = ui.Button("Versus");
    versus->_continueTransition = Ref<Animator>(menu);
    versus->_statePopup = Ref<ButtonState>(MenuScreen::PopupState(*versus));
    versus->versusButton = Ref<Button>(versusButton);
    MenuScreen::OnClick(versusUi.Button("Continue"), versus, [p = Ref<NewGameVersusPopup>(versus)] { p->Continue(); });
    MenuScreen::OnClick(versusUi.Button("New"), versus, [p = Ref<NewGameVersusPopup>(versus)] { p->New(); });
    MenuScreen::OnClick(versusUi.Button("Revert"), versus, [p = Ref<NewGameVersusPopup>(versus)] { p->Revert(); });

    Ref<Popup> choice(tournament);
    Ref<NewGamePopup> warn(warning);
    Ref<SaveManager> saver(save);
    MenuScreen::OnClick(tournamentUi.Button("Continue"), tournament, [choice, saver] {
        choice->Hide();
        if (saver) saver->RunSingleLoadGame();
    });
    // The choice is a menu; the warning that follows is the one confirmation.
    MenuScreen::OnClick(tournamentUi.Button("New"), tournament, [choice, warn] {
        choice->Hide();
        if (warn) warn->NewGameDisplay();
    });
    MenuScreen::OnClick(tournamentUi.Button("Cancel"), tournament, [choice] { choice->Hide(); });

    // The menu's controls act when their press animation ends.
    auto pressed = [&](const char* name, std::function<void()> action) {
        ButtonState* state = MenuScreen::AddPressAnimation(ui.Button(name), buttonAnimator);
        state->_endPressed.AddWiredListener(Ref<Object>(state), std::move(action));
        return state;
    };
    auto* single = root->AddComponent<NewSingleGameGesture>();
    single->newGameButton = Ref<Button>(ui.Button("TournamentNew"));
    single->loadGameButton = Ref<Button>(ui.Button("TournamentLoad"));
    // Without a stored tournament nothing is replaced: no question.
    pressed("TournamentNew", [warn] {
        if (warn) warn->ForceContinue();
    });
    pressed("TournamentLoad", [choice] {
        if (choice) choice->Display();
    });

    auto* versusGesture = root->AddComponent<NewVersusGameGesture>();
    versusGesture->newGameButton = Ref<Button>(versusButton);
    versusGesture->newGameButtonState = Ref<ButtonState>(MenuScreen::AddPressAnimation(versusButton, buttonAnimator));
    versusGesture->newGamePopup = Ref<NewGameVersusPopup>(versus);
    versusGesture->menuGame = Ref<Animator>(menu);

    Ref<Animator> menuRef(menu);
    pressed("Training", [menuRef] {
        if (menuRef) menuRef->SetTrigger("GoGame");
        if (GameManager* game = GameManager::Instance()) game->RunTrainingGame();
    });
    pressed("Options", [] { LoadLevel(Level::OPTION); });
    pressed("Credits", [] { LoadLevel(Level::CREDIT); });
    pressed("Quit", [] { Engine::Current().Quit(); });

    Ref<NewSingleGameGesture> singleRef(single);
    Ref<NewVersusGameGesture> versusRef(versusGesture);
    save->HasLoadSingle.AddWiredListener(Ref<Object>(single), [singleRef](bool stored) {
        singleRef->HasLoadGame(stored);
        Log::Info(stored ? "main menu ready, a tournament stored" : "main menu ready");
    });
    save->HasLoadVersus.AddWiredListener(Ref<Object>(versusGesture),
                                         [versusRef](bool stored) { versusRef->HasLoadGame(stored); });
}

}  // namespace veka
