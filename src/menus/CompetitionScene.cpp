/*
 * Builds the competition screen from the sections of one layout file and wires it to the
 * components that run it. BuildCompetitionScene makes the canvas, then the menus, the manager, the
 * links, the rows of the three lists, the profile, the versus toggles, the popups and the
 * tutorial, in that order, because later steps take references to earlier ones. The row builders
 * fill cells with references to their parts, and the manager keeps those cells. Control comes back
 * through click and event listeners that hold Ref handles to the components they call.
 * CheckCompetitionLayout reads the same sections and settings without building, so its tables and
 * limits must stay equal to the builder's.
 */
#include "menus/CompetitionScene.h"

#include <array>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "kit/Layout.h"
#include "kit/OnOff.h"
#include "kit/ScrollbarIncrementer.h"
#include "kit/Theme.h"
#include "menus/CellCompetition.h"
#include "menus/CellMission.h"
#include "menus/MenuMissionManager.h"
#include "menus/MenuScreen.h"
#include "menus/PanelState.h"
#include "menus/ProvocationManager.h"
#include "menus/ScrollWindow.h"
#include "menus/SelectMissionManager.h"
#include "menus/ShareNotice.h"
#include "mission/InteractableInterface.h"
#include "mission/InterfaceManager.h"
#include "mission/Tutorial.h"
#include "mission/TutorialPager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "popups/AbilityPopup.h"
#include "popups/LastChancePopup.h"
#include "popups/ProvocationPopup.h"
#include "services/DeepLink.h"
#include "services/DeepLinkManager.h"
#include "services/ShareSettings.h"
#include "services/SharingServiceManager.h"
#include "tournament/GameManager.h"

namespace veka {

namespace {

constexpr const char* kFile = "ui/competition.json";
// Positions in MenuMissionManager::menuMissions, passed to DisplayMenu. They must follow the order
// in which BuildCompetitionScene pushes the title and body pairs: competitions first, then
// missions, then ranking.
constexpr int kMenuCompetitions = 0;
constexpr int kMenuMissions = 1;
constexpr int kMenuRanking = 2;

// The parts BuildCompetitionScene looks up by name, with the kind each must have. The same table
// goes to Layout::Check and Layout::Build, so a part newly used by the builder needs its entry
// here for the check to cover it.
constexpr LayoutNeed kNeeds[] = {
    {"Screen", ElementKind::box},           {"Home", ElementKind::button},          {"Back", ElementKind::button},
    {"TitleCompetitions", ElementKind::image}, {"TitleMissions", ElementKind::image}, {"MissionTitle", ElementKind::label},
    {"TitleRanking", ElementKind::image},   {"TitleLastChance", ElementKind::image}, {"BodyCompetitions", ElementKind::box},
    {"BodyMissions", ElementKind::box},     {"BodyRanking", ElementKind::box},       {"CompetitionRows", ElementKind::box},
    {"MissionRows", ElementKind::box},      {"RankingRows", ElementKind::box},       {"CompetitionsUp", ElementKind::button},
    {"CompetitionsDown", ElementKind::button}, {"CompetitionsBar", ElementKind::panel},
    {"CompetitionsBarHandle", ElementKind::panel}, {"ProfilePicture", ElementKind::image},
    {"ProfileName", ElementKind::label},    {"ProfileScore", ElementKind::label},    {"ProfileRank", ElementKind::label},
    {"LuckyCard", ElementKind::box},        {"LuckyCardPicture", ElementKind::image}, {"LuckyCardCount", ElementKind::label},
    {"Share", ElementKind::button},         {"Ranking", ElementKind::button},        {"RankingPadlock", ElementKind::image},
    {"Versus", ElementKind::panel},         {"Turn0", ElementKind::toggle},          {"Turn0Picture", ElementKind::image},
    {"Turn1", ElementKind::toggle},         {"Turn1Picture", ElementKind::image}};
constexpr LayoutNeed kCompetitionRowNeeds[] = {
    {"Row", ElementKind::panel},          {"Select", ElementKind::button},        {"Picture", ElementKind::image},
    {"Title", ElementKind::label},        {"Score", ElementKind::label},          {"Podium", ElementKind::box},
    {"PodiumBar", ElementKind::panel},    {"PodiumBarHandle", ElementKind::panel}, {"PodiumPrevious", ElementKind::button},
    {"PodiumNext", ElementKind::button}};
// "Competitor" is listed as a panel, yet the builder also takes its Image through Picture as the
// cell's background. The same holds for "Row" in the ranking rows.
constexpr LayoutNeed kCompetitorNeeds[] = {{"Competitor", ElementKind::panel}, {"Rank", ElementKind::label},
                                           {"Picture", ElementKind::image},    {"Points", ElementKind::label}};
constexpr LayoutNeed kMissionRowNeeds[] = {{"Row", ElementKind::panel},   {"Select", ElementKind::button},
                                           {"Picture", ElementKind::image}, {"Padlock", ElementKind::image},
                                           {"Title", ElementKind::label},  {"Star0", ElementKind::image},
                                           {"Star1", ElementKind::image},  {"Star2", ElementKind::image},
                                           {"Star3", ElementKind::image},  {"Star4", ElementKind::image},
                                           {"Score", ElementKind::label}};
// The order is that of CellMission::_stars: "Star0" becomes element 0 and "Star4" element 4. Each
// name here must also be in kMissionRowNeeds.
constexpr const char* kStars[] = {"Star0", "Star1", "Star2", "Star3", "Star4"};
constexpr LayoutNeed kRankingRowNeeds[] = {{"Row", ElementKind::panel},    {"Rank", ElementKind::label},
                                           {"Picture", ElementKind::image}, {"Name", ElementKind::label},
                                           {"Points", ElementKind::label}};
// The popup tables name only the parts inside each popup's own section; the surrounding frame
// comes from MenuScreen::PopupFrame.
constexpr LayoutNeed kAbilityNeeds[] = {{"Bubble", ElementKind::panel}, {"CharacterImage", ElementKind::image},
                                        {"CharacterText", ElementKind::label}};
constexpr LayoutNeed kLastChanceNeeds[] = {{"Yes", ElementKind::button}, {"No", ElementKind::button}};
constexpr LayoutNeed kProvocationNeeds[] = {{"RivalPicture", ElementKind::image}, {"Bubble", ElementKind::label},
                                            {"Close", ElementKind::button}};
constexpr LayoutNeed kTutorialNeeds[] = {{"Tutorial", ElementKind::panel},      {"Page", ElementKind::label},
                                         {"TutorialPrevious", ElementKind::button}, {"TutorialNext", ElementKind::button},
                                         {"TutorialDone", ElementKind::button}};

// Takes a colour in two forms: text that starts with '#' is parsed as a literal colour, and other
// text, the empty string included, is looked up by name in the current theme. The empty test comes
// first because front() on an empty string is undefined.
Color ColourOf(const ContentNode& node) {
    const std::string text = node.String();
    return !text.empty() && text.front() == '#' ? Theme::ParseColour(node) : Theme::Current().Colour(node);
}

// Reads a list of [x, y] pairs. Each item must be an array of exactly two elements, so [10, 20,
// 30] or a bare number is reported against that item and not against the whole list.
std::vector<Vector2> Places(const ContentNode& node) {
    std::vector<Vector2> places;
    for (const ContentNode& p : node.Items()) {
        if (!p.json().is_array() || p.size() != 2) p.Fail("two numbers");
        places.emplace_back(p[0].Float(), p[1].Float());
    }
    return places;
}

/// A list's rows and the places they take, from the section's settings.
struct RowSettings {
    // The number of rows to build.
    int count = 0;
    // The number of rows shown at once; equal to count when the settings name no "visible".
    int visible = 0;
    // Positions in the order of the settings. ReadRows sees to it that there are at least
    // `visible` of them, but there may be fewer than count.
    std::vector<Vector2> places;
};

// Reads and checks one list's settings. With count 10, visible 4 and four places the settings
// pass, since a place is needed only for each row shown; with three places they fail. Without
// "visible" all ten rows count as shown, and then ten places are needed. Count is held to 0
// through maxCount, and a given "visible" to 1 through count.
RowSettings ReadRows(const ContentNode& node, int maxCount) {
    RowSettings r;
    r.count = node["count"].Int(0, maxCount);
    r.places = Places(node["places"]);
    r.visible = node.Has("visible") ? node["visible"].Int(1, r.count) : r.count;
    if (int(r.places.size()) < r.visible) node["places"].Fail("a place for each row shown");
    return r;
}

// The two components Animated puts on a panel, returned together so that the caller can store both
// and add listeners to the state.
struct Panel {
    Animator* animator = nullptr;
    PanelState* state = nullptr;
};

/// A menu panel faded by the menu animation, with the relay of its end points.
Panel Animated(GameObject* object, const std::string& controller) {
    object->AddComponent<CanvasGroup>();
    auto* animator = object->AddComponent<Animator>();
    animator->SetController(controller);
    // Unscaled time keeps the fades running when the game's time scale is zero.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    return {animator, object->AddComponent<PanelState>()};
}

// The track object must already carry an Image, which becomes the scrollbar's target graphic; the
// handle is a separate rectangle that the bar moves.
Scrollbar* MakeScrollbar(GameObject* track, RectTransform* handle, Scrollbar::Direction direction) {
    auto* bar = track->AddComponent<Scrollbar>();
    bar->direction = direction;
    bar->handleRect = Ref<RectTransform>(handle);
    bar->targetGraphic = Ref<Graphic>(track->GetComponent<Image>());
    return bar;
}

/// A pager over `bar` for `count` elements of which `visible` show, its two controls and the window.
ScrollbarIncrementer* MakePager(GameObject* owner, Scrollbar* bar, Button* back, Button* on, const RowSettings& rows,
                                std::vector<Ref<GameObject>> items) {
    auto* pager = owner->AddComponent<ScrollbarIncrementer>();
    pager->Target = Ref<Scrollbar>(bar);
    // The control that goes back is kept as rightButton and the one that goes on as leftButton.
    // The click wiring below follows the parameters and not these field names: `back` decrements
    // and `on` increments.
    pager->rightButton = Ref<Button>(back);
    pager->leftButton = Ref<Button>(on);
    pager->nbElement = float(rows.count);
    pager->nbElementVisible = float(rows.visible);
    Ref<ScrollbarIncrementer> ref(pager);
    MenuScreen::OnClick(back, pager, [ref] { ref->Decrement(); });
    MenuScreen::OnClick(on, pager, [ref] { ref->Increment(); });
    // The window gets all the items but only the positions of the visible ones. With 10 rows and 4
    // visible, it holds 10 items and the first 4 places.
    auto* window = owner->AddComponent<ScrollWindow>();
    window->pager = ref;
    window->items = std::move(items);
    // Copies the first `visible` places. This relies on the check in ReadRows: with a shorter
    // list, begin() + visible would run past the end.
    window->places = std::vector<Vector2>(rows.places.begin(), rows.places.begin() + rows.visible);
    return pager;
}

// Moves a row to its place, relative to its anchor. An object without a RectTransform is left
// where it is.
void Place(GameObject* row, Vector2 at) {
    if (auto* rect = row->GetComponent<RectTransform>()) rect->anchoredPosition = at;
}

// Builds row k of the competition list along with its own podium: a set of competitor cells, a
// horizontal scrollbar and a pager. `cells` is the "competitorCells" section, so each competition
// row has the same number of cells and the same colours. The "Select" button is only handed to the
// row here and gets no listener in this function.
CellCompetition* BuildCompetitionRow(Transform* parent, int k, const ContentNode& cells) {
    const Layout ui = Layout::Build(kFile, "CompetitionRow", parent, kCompetitionRowNeeds);
    GameObject* root = ui.Object("Row");
    root->SetName("Competition" + std::to_string(k));
    auto* row = root->AddComponent<CellCompetition>();
    row->parent = Ref<GameObject>(root);
    row->title = Ref<Text>(ui.Label("Title"));
    row->profile_image = Ref<Image>(ui.Picture("Picture"));
    row->profile_button = Ref<Button>(ui.Button("Select"));
    row->score = Ref<Text>(ui.Label("Score"));
    row->selectedCompetitorColor = ColourOf(cells["selectedColor"]);
    // The row keeps this list in the order of the settings, while the single "defaultColor" below
    // goes into each cell as its own default.
    for (const ContentNode& c : cells["defaultColors"].Items()) row->cellCompetitorsDefaultColor.push_back(ColourOf(c));
    const Color fallback = ColourOf(cells["defaultColor"]);

    // The limit of 16 is also the one CheckCompetitionLayout uses for "competitorCells"; change
    // both together.
    const RowSettings places = ReadRows(cells, 16);
    std::vector<Ref<GameObject>> items;
    for (int n = 0; n < places.count; ++n) {
        // Cells are built under "Podium" and get no position here; their places go to the
        // ScrollWindow through MakePager.
        const Layout cellUi = Layout::Build(kFile, "CompetitorCell", ui.Object("Podium")->transform(), kCompetitorNeeds);
        GameObject* cellRoot = cellUi.Object("Competitor");
        cellRoot->SetName("Competitor" + std::to_string(n));
        CellCompetitor cell;
        cell.parent = Ref<GameObject>(cellRoot);
        cell.parent_transform = Ref<RectTransform>(cellUi.Rect("Competitor"));
        cell.rank = Ref<Text>(cellUi.Label("Rank"));
        cell.profile_image = Ref<Image>(cellUi.Picture("Picture"));
        cell.background_color = Ref<Image>(cellUi.Picture("Competitor"));
        cell.default_color = fallback;
        cell.score = Ref<Text>(cellUi.Label("Points"));
        // The cell is copied into the row, so its fields have to be filled before this line. The
        // items list below keeps the same cell's root object for the window, in the same order.
        row->cellCompetitors.push_back(cell);
        items.emplace_back(cellRoot);
    }
    Scrollbar* bar = MakeScrollbar(ui.Object("PodiumBar"), ui.Rect("PodiumBarHandle"), Scrollbar::Direction::LeftToRight);
    // The pager and its window sit on the row's root object, so each row scrolls its own podium
    // independently of the others and of the list around it.
    row->scrollbar_scores = Ref<ScrollbarIncrementer>(
        MakePager(root, bar, ui.Button("PodiumPrevious"), ui.Button("PodiumNext"), places, std::move(items)));
    return row;
}

// Builds row k of the mission list. Unlike a competition row, its "Select" button is wired here at
// once, and a click runs the mission through the CellMission itself; the button is also kept on
// the row as _mission_button.
CellMission* BuildMissionRow(Transform* parent, int k, const ContentNode& settings) {
    const Layout ui = Layout::Build(kFile, "MissionRow", parent, kMissionRowNeeds);
    GameObject* root = ui.Object("Row");
    root->SetName("Mission" + std::to_string(k));
    auto* row = root->AddComponent<CellMission>();
    row->_parent = Ref<GameObject>(root);
    row->_title = Ref<Text>(ui.Label("Title"));
    // Stored in the order of kStars, so that index n is the picture named "Star" followed by n.
    for (const char* star : kStars) row->_stars.emplace_back(ui.Picture(star));
    row->_starColor_pos = ColourOf(settings["starPositive"]);
    row->_starColor_neg = ColourOf(settings["starNegative"]);
    row->_profile_picture = Ref<Image>(ui.Picture("Picture"));
    row->_mission_button = Ref<Button>(ui.Button("Select"));
    row->_locked_object = Ref<GameObject>(ui.Object("Padlock"));
    row->_score = Ref<Text>(ui.Label("Score"));
    Ref<CellMission> self(row);
    MenuScreen::OnClick(ui.Button("Select"), row, [self] { self->RunMission(); });
    return row;
}

// Builds row k of the ranking. CellClassement is a plain value and not a component on the object,
// so it is returned by value, and the caller reaches the built object through row.parent.
CellClassement BuildRankingRow(Transform* parent, int k, const ContentNode& settings) {
    const Layout ui = Layout::Build(kFile, "RankingRow", parent, kRankingRowNeeds);
    GameObject* root = ui.Object("Row");
    root->SetName("Ranked" + std::to_string(k));
    CellClassement row;
    row.parent = Ref<GameObject>(root);
    row.parent_transform = Ref<RectTransform>(ui.Rect("Row"));
    row.rank = Ref<Text>(ui.Label("Rank"));
    row.profile_image = Ref<Image>(ui.Picture("Picture"));
    row.background_color = Ref<Image>(ui.Picture("Row"));
    row.default_color = ColourOf(settings["defaultColor"]);
    row.selected_color = ColourOf(settings["selectedColor"]);
    row.nameText = Ref<Text>(ui.Label("Name"));
    row.score = Ref<Text>(ui.Label("Points"));
    return row;
}

// Creates the popup object under `parent`, named after its layout section, adds the component T
// and lets PopupFrame build the frame and contents around it. The layout comes back through `out`,
// because the caller needs it to connect the fields that differ from one popup type to the next.
template <class T>
T* MakePopup(Transform& parent, const char* section, std::span<const LayoutNeed> needs, Layout& out) {
    GameObject* root = GameObject::Create(section, &parent);
    auto* popup = root->AddComponent<T>();
    out = MenuScreen::PopupFrame(*root, *popup, kFile, section, needs);
    return popup;
}

/// A rival's taunt over the screen, made when a rule applies; closed by its control or Back.
GameObject* MakeProvocationPopup(Transform& parent) {
    // ProvocationManager calls this through _provocationTemplate when it needs a popup, which can
    // be after BuildCompetitionScene has returned, so it opens a build scope of its own.
    Scene::BuildScope scope;
    Layout ui;
    auto* popup = MakePopup<ProvocationPopup>(parent, "ProvocationPopup", kProvocationNeeds, ui);
    popup->_image = Ref<Image>(ui.Picture("RivalPicture"));
    popup->_text = Ref<Text>(ui.Label("Bubble"));
    Ref<ProvocationPopup> self(popup);
    MenuScreen::OnClick(ui.Button("Close"), popup, [self] { self->Hide(); });
    return popup->gameObject();
}

// Fills the manager's provocations from the settings. A kind left out of the list keeps the values
// its object already has, and a kind listed twice takes those of its last entry. Without a
// GameManager the sprite name is left empty.
void WireProvocations(ProvocationManager& manager, const ContentNode& list) {
    GameManager* gm = GameManager::Instance();
    for (const ContentNode& entry : list.Items()) {
        const int kind = entry["kind"].Enum({"Kei", "Olivia", "Green", "Blackstorm", "Blow", "Udo", "Ryoko"});
        // Enum gives the position of the name in its list, which is used as the index here.
        // "Green", third in the list, gives 2 and so picks _greenProvocation. The names and the
        // pointers must therefore keep the same order, and a new kind needs an entry in both and
        // in CheckCompetitionLayout.
        Provocation* p = std::array<Provocation*, 7>{&manager._keiProvocation,  &manager._oliviaProvocation,
                                                     &manager._greenProvocation, &manager._blackstormProvocation,
                                                     &manager._blowProvocation,  &manager._udoProvocation,
                                                     &manager._ryokoProvocation}[size_t(kind)];
        p->_idCharacter = entry["idCharacter"].UInt();
        p->text = entry["text"].String();
        p->sprite = gm ? gm->GetProfilePicture_provocation(p->_idCharacter) : std::string();
    }
    // The manager gets a function and not a finished popup, so nothing is created until it asks
    // for one.
    manager._provocationTemplate = [](Transform& parent) { return MakeProvocationPopup(parent); };
}

/// The first-visit explanation: shown over the screen, which takes no keys meanwhile; its dismissal is
/// remembered.
Tutorial* BuildTutorial(Transform& parent, CanvasGroup* screen, SelectMissionManager* manager) {
    const Layout ui = Layout::Build(kFile, "Tutorial", &parent, kTutorialNeeds);
    GameObject* root = ui.Object("Tutorial");
    auto* tutorial = root->AddComponent<Tutorial>();
    tutorial->textTutorial = Ref<Text>(ui.Label("Page"));
    Ref<Tutorial> self(tutorial);
    Ref<CanvasGroup> group(screen);
    Ref<SelectMissionManager> owner(manager);
    // Playing the tutorial turns off the screen's group before the first Next. The onHide listener
    // below is the counterpart that turns it on again, so a tutorial that is played has to end
    // through Hide for the screen to respond again.
    tutorial->onPlay.AddWiredListener(Ref<Object>(tutorial), [self, group] {
        if (group) group->interactable = false;
        self->Next();
    });
    // "Understood" closes the card on any page; Back does the same.
    auto* pager = root->AddComponent<TutorialPager>();
    // The pager holds the tutorial, its two page controls and the function that closes it. All are
    // set before Bind is called.
    pager->tutorial = self;
    pager->previous = Ref<GameObject>(ui.Object("TutorialPrevious"));
    pager->next = Ref<GameObject>(ui.Object("TutorialNext"));
    // This function tests the reference first, as the pager may call it when the tutorial is
    // already gone.
    pager->close = [self] {
        if (self) self->Hide();
    };
    pager->Bind();
    Ref<TutorialPager> pages(pager);
    MenuScreen::OnClick(ui.Button("TutorialPrevious"), pager, [pages] { pages->Previous(); });
    MenuScreen::OnClick(ui.Button("TutorialNext"), pager, [pages] { pages->Next(); });
    MenuScreen::OnClick(ui.Button("TutorialDone"), pager, [self] { self->Hide(); });
    // The "Understood" button and the pager's close function both call Hide, so what must happen
    // on dismissal belongs here and not in either of them. The group and the owner are tested
    // separately, so the card is deactivated even when one of them is gone.
    tutorial->onHide.AddWiredListener(Ref<Object>(tutorial), [self, group, owner] {
        if (group) group->interactable = true;
        self->gameObject()->SetActive(false);
        if (owner) owner->DisplayTutorialCompetition(false);
    });
    return tutorial;
}

}  // namespace

// Runs the readers the builder uses and drops their results; only their failures matter. A
// section, setting or colour the builder starts to read has to be added here too, or a mistake in
// it shows only when the screen is built.
void CheckCompetitionLayout() {
    for (auto [section, needs] : std::initializer_list<std::pair<const char*, std::span<const LayoutNeed>>>{
             {"Competition", kNeeds},
             {"CompetitionRow", kCompetitionRowNeeds},
             {"CompetitorCell", kCompetitorNeeds},
             {"MissionRow", kMissionRowNeeds},
             {"RankingRow", kRankingRowNeeds},
             {"AbilityPopup", kAbilityNeeds},
             {"LastChancePopup", kLastChanceNeeds},
             {"ProvocationPopup", kProvocationNeeds},
             {"Tutorial", kTutorialNeeds}})
        Layout::Check(kFile, section, needs);
    ShareNotice::Check(kFile, "SharePopup");
    const ContentNode settings = LayoutFile::Load(kFile)->root()["Competition"];
    // The limits 32, 16, 32 and 32 repeat those given to ReadRows by the builders. If they
    // differed, settings could pass here and fail there, or the reverse.
    ReadRows(settings["competitionRows"], 32);
    ReadRows(settings["competitorCells"], 16);
    ReadRows(settings["missionRows"], 32);
    ReadRows(settings["rankingRows"], 32);
    // Colours are resolved only to find names the theme lacks or literals that do not parse.
    for (const char* colour : {"defaultColor", "selectedColor"}) ColourOf(settings["competitorCells"][colour]);
    for (const ContentNode& c : settings["competitorCells"]["defaultColors"].Items()) ColourOf(c);
    for (const char* colour : {"starPositive", "starNegative"}) ColourOf(settings["missionRows"][colour]);
    for (const char* colour : {"defaultColor", "selectedColor"}) ColourOf(settings["rankingRows"][colour]);
    for (const ContentNode& entry : settings["provocations"].Items()) {
        // Must list the same kinds as WireProvocations, where their order matters as well.
        entry["kind"].Enum({"Kei", "Olivia", "Green", "Blackstorm", "Blow", "Udo", "Ryoko"});
        entry["idCharacter"].UInt();
        entry["text"].String();
    }
    // Called for its loading of the sharing settings, which the builder reads later for the web
    // address.
    ShareSettings::Current();
}

void BuildCompetitionScene(Scene&) {
    Canvas* canvas = MenuScreen::MakeInterface("Competition");
    GameObject* root = canvas->gameObject();
    const Layout ui = Layout::Build(kFile, "Competition", root->transform(), kNeeds);
    const ContentNode settings = ui.Settings();
    const std::string animator = settings["menuAnimator"].String();
    // This group covers the screen's own parts. The popups and the tutorial are built under the
    // root and not under "Screen", so turning the group off does not turn them off with it.
    auto* screen = ui.Object("Screen")->AddComponent<CanvasGroup>();

    auto* sharing = root->AddComponent<SharingServiceManager>();
    auto* input = root->AddComponent<InteractableInterface>();
    // Relies on MakeInterface having put an InterfaceManager on the canvas object; the result is
    // used without a test.
    input->graphicRaycaster = root->GetComponent<InterfaceManager>()->graphicRaycaster;

    // The menus: competitions (the root), missions, ranking; and the last chance's title.
    auto* menu = root->AddComponent<MenuMissionManager>();
    menu->interactableInterface = Ref<InteractableInterface>(input);
    menu->mainButton = Ref<GameObject>(ui.Object("Home"));
    menu->backButton = Ref<GameObject>(ui.Object("Back"));
    Ref<MenuMissionManager> menuRef(menu);
    // The order of this list sets the menu numbers: the first pair becomes kMenuCompetitions, the
    // second kMenuMissions and the third kMenuRanking. Title and body are separate panels with the
    // same animator controller.
    for (auto [title, body] : {std::pair{"TitleCompetitions", "BodyCompetitions"}, std::pair{"TitleMissions", "BodyMissions"},
                               std::pair{"TitleRanking", "BodyRanking"}}) {
        const Panel t = Animated(ui.Object(title), animator);
        const Panel b = Animated(ui.Object(body), animator);
        // Only the body reports the end of its appearance. Title and body belong to one menu, so
        // wiring the title too would add a second EndTransition for the same change.
        b.state->_endAppear.AddWiredListener(Ref<Object>(menu), [menuRef] { menuRef->EndTransition(); });
        menu->menuMissions.push_back({Ref<Animator>(t.animator), Ref<Animator>(b.animator), Ref<ButtonState>(t.state),
                                      Ref<ButtonState>(b.state)});
    }
    const Panel lastChance = Animated(ui.Object("TitleLastChance"), animator);
    // The last chance has a title but no body, so its body animator and body state are left as
    // empty references.
    menu->lastChanceTitleMenu = {Ref<Animator>(lastChance.animator), {}, Ref<ButtonState>(lastChance.state), {}};
    MenuScreen::OnClick(ui.Button("Back"), menu, [menuRef] { menuRef->DisplayBackMenu(); });

    // The screen, after its menus, so that they exist when it starts.
    auto* manager = root->AddComponent<SelectMissionManager>();
    Ref<SelectMissionManager> self(manager);
    manager->_menuMissionManager = menuRef;
    manager->webAddress = ShareSettings::Current().webAddress;
    manager->_missionTitle = Ref<Text>(ui.Label("MissionTitle"));
    MenuScreen::OnClick(ui.Button("Home"), manager, [self] { self->GoToMain(); });

    // The links the scene loader raises for the level it loaded this scene for.
    auto* links = root->AddComponent<DeepLinkManager>();
    // Each level gets a link object that opens its menu: COMPETITION opens menu 0 and MISSION
    // opens menu 1. The link is stored twice, in the DeepLinkManager under its level and in the
    // matching field of the manager.
    for (auto [level, id] : {std::pair{Level::COMPETITION, kMenuCompetitions}, std::pair{Level::MISSION, kMenuMissions}}) {
        auto* link = GameObject::Create(std::string("Link") + std::string(EnumName(level)), root->transform())
                         ->AddComponent<DeepLink>();
        // The menu number is copied into the listener, which outlives this pass of the loop.
        link->Link.AddWiredListener(Ref<Object>(menu), [menuRef, menuId = id] { menuRef->DisplayMenu(menuId); });
        links->_deepLinks.Insert(level, Ref<DeepLink>(link));
        (level == Level::COMPETITION ? manager->_linkCompetition : manager->_linkMission) = Ref<DeepLink>(link);
    }

    // The competition list and its pager.
    const RowSettings competitionRows = ReadRows(settings["competitionRows"], 32);
    std::vector<Ref<GameObject>> rows;
    for (int k = 0; k < competitionRows.count; ++k) {
        CellCompetition* row = BuildCompetitionRow(ui.Object("CompetitionRows")->transform(), k, settings["competitorCells"]);
        // There may be fewer places than rows, so the index stops at the last place. With 4
        // places, row 2 takes place 2 and row 7 takes place 3. When count is 0 the loop does not
        // run, so the empty list is not indexed.
        Place(row->gameObject(), competitionRows.places[size_t(std::min(k, int(competitionRows.places.size()) - 1))]);
        manager->_cellsCompetition.emplace_back(row);
        // The same row goes into two lists: the manager gets the component to fill in, and the
        // window gets the object to show and move.
        rows.emplace_back(row->gameObject());
    }
    Scrollbar* bar = MakeScrollbar(ui.Object("CompetitionsBar"), ui.Rect("CompetitionsBarHandle"), Scrollbar::Direction::TopToBottom);
    // The pager sits on the body panel here, while each podium's pager sits on its own row.
    manager->_scrollbar_competitions = Ref<ScrollbarIncrementer>(MakePager(
        ui.Object("BodyCompetitions"), bar, ui.Button("CompetitionsUp"), ui.Button("CompetitionsDown"), competitionRows, rows));

    // The mission list.
    const RowSettings missionRows = ReadRows(settings["missionRows"], 32);
    for (int k = 0; k < missionRows.count; ++k) {
        CellMission* row = BuildMissionRow(ui.Object("MissionRows")->transform(), k, settings["missionRows"]);
        Place(row->gameObject(), missionRows.places[size_t(k)]);
        manager->_cellsMission.emplace_back(row);
    }

    // The overall ranking, behind its padlock until it means something.
    const RowSettings rankingRows = ReadRows(settings["rankingRows"], 32);
    for (int k = 0; k < rankingRows.count; ++k) {
        CellClassement row = BuildRankingRow(ui.Object("RankingRows")->transform(), k, settings["rankingRows"]);
        Place(row.parent.Get(), rankingRows.places[size_t(k)]);
        manager->_cellsClassement.push_back(row);
    }
    manager->_buttonRanking = Ref<Button>(ui.Button("Ranking"));
    manager->_cadenasRanking = Ref<GameObject>(ui.Object("RankingPadlock"));
    // The click goes straight to the menu manager with the third menu's number. The button and
    // padlock are also given to the screen's manager, which can then change their state.
    MenuScreen::OnClick(ui.Button("Ranking"), menu, [menuRef] { menuRef->DisplayMenu(kMenuRanking); });

    // The current player.
    CellProfilDescription& profile = manager->_cellProfilDescription;
    profile.profile_image = Ref<Image>(ui.Picture("ProfilePicture"));
    profile.name_text = Ref<Text>(ui.Label("ProfileName"));
    profile.score_text = Ref<Text>(ui.Label("ProfileScore"));
    profile.rank_text = Ref<Text>(ui.Label("ProfileRank"));
    // The lucky card gets its own CanvasGroup, so that it can be faded or disabled apart from the
    // rest of the profile.
    profile.lucky_card = Ref<CanvasGroup>(ui.Object("LuckyCard")->AddComponent<CanvasGroup>());
    profile.lucky_card_text = Ref<Text>(ui.Label("LuckyCardCount"));
    profile.lucky_star = Ref<GameObject>(ui.Object("LuckyCardPicture"));
    profile.shareButton = Ref<Button>(ui.Button("Share"));

    // The versus switch.
    manager->versusProfileGroup = Ref<GameObject>(ui.Object("Versus"));
    // "Turn0" is pushed before "Turn1", so the index in profilePlayersTurn matches the number in
    // the name. Each entry starts with 0 as its first value, and its OnOff follows the toggle
    // through the listener.
    for (auto [toggleName, pictureName] : {std::pair{"Turn0", "Turn0Picture"}, std::pair{"Turn1", "Turn1Picture"}}) {
        Toggle* toggle = ui.Toggle(toggleName);
        auto* onOff = toggle->gameObject()->AddComponent<OnOff>();
        Ref<OnOff> onOffRef(onOff);
        toggle->onValueChanged.AddWiredListener(Ref<Object>(onOff), [onOffRef](bool on) { onOffRef->SwitchValue(on); });
        manager->profilePlayersTurn.push_back({0, Ref<Image>(ui.Picture(pictureName)), Ref<Toggle>(toggle), onOffRef});
    }

    // Popups, in front of the screen.
    Layout abilityUi, lastChanceUi;
    auto* ability = MakePopup<AbilityPopup>(*root->transform(), "AbilityPopup", kAbilityNeeds, abilityUi);
    ability->characterImage = Ref<Image>(abilityUi.Picture("CharacterImage"));
    ability->characterText = Ref<Text>(abilityUi.Label("CharacterText"));
    ability->bubbleTransform = Ref<Transform>(abilityUi.Object("Bubble")->transform());
    // Without "abilitySeconds" in the settings, the popup keeps the duration it was constructed
    // with.
    ability->timeToStayDisplay = settings.Float("abilitySeconds", ability->timeToStayDisplay);
    // A notice over the list: it takes neither touches nor keys from the screen.
    Ref<CanvasGroup> abilityGroup(ability->GetComponent<CanvasGroup>());
    // The flags are set each time the popup is displayed and not once here, so they hold even when
    // showing it has switched them on.
    ability->_onDisplay.AddWiredListener(Ref<Object>(ability), [abilityGroup] {
        abilityGroup->interactable = false;
        abilityGroup->blocksRaycasts = false;
    });
    manager->_abilityPopup = Ref<AbilityPopup>(ability);

    auto* lastChancePopup = MakePopup<LastChancePopup>(*root->transform(), "LastChancePopup", kLastChanceNeeds, lastChanceUi);
    lastChancePopup->buttonYes = Ref<Button>(lastChanceUi.Button("Yes"));
    lastChancePopup->buttonNo = Ref<Button>(lastChanceUi.Button("No"));
    lastChancePopup->selectMissionManager = Ref<Component>(manager);
    manager->_lastChancePopup = Ref<LastChancePopup>(lastChancePopup);

    auto* taunts = root->AddComponent<ProvocationManager>();
    // The taunts are data on the manager at this point; their popup is built later, from the
    // template.
    WireProvocations(*taunts, settings["provocations"]);

    ShareNotice::Build(*root->transform(), kFile, "SharePopup", *sharing);
    // Comes last because it needs the screen's group, which it disables while open, and the
    // manager, which it tells when the tutorial is dismissed.
    manager->_tutorial = Ref<Tutorial>(BuildTutorial(*root->transform(), screen, manager));
}

}  // namespace veka
