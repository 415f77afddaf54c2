/*
 * Builds the character screen from two layout sections, one for the screen itself and one repeated
 * for each grid cell. A single SelectCharacterManager on the canvas object receives the references
 * to the cells, the details panel, the header and the validate control, and the clicks are routed
 * to it, except for paging the description, which goes to a MultiPage of its own. Validation runs
 * in two stages, one on the click and one when the press animation ends.
 */
#include "menus/CharacterScene.h"

#include <string>

#include <nlohmann/json.hpp>

#include "kit/ButtonState.h"
#include "kit/Layout.h"
#include "kit/MultiPage.h"
#include "menus/CellCharacter.h"
#include "menus/MenuScreen.h"
#include "menus/SelectCharacterManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace veka {

namespace {

constexpr const char* kFile = "ui/character.json";
constexpr const char* kButtonAnimator = "MenuButton";
// Each element the builder looks up by name is listed here with its kind, and the check uses the
// same list. An element added to the builder belongs here too, or the check will not cover it.
constexpr LayoutNeed kNeeds[] = {
    {"Home", ElementKind::button},          {"Back", ElementKind::button},        {"PlayerTitle", ElementKind::label},
    {"PlayerText", ElementKind::label},     {"Grid", ElementKind::box},           {"SelectionFrame", ElementKind::box},
    {"BigPicture", ElementKind::image},     {"Name", ElementKind::label},         {"Age", ElementKind::label},
    {"Page", ElementKind::label},           {"PagePrevious", ElementKind::button}, {"PageNext", ElementKind::button},
    {"ForcePicture", ElementKind::image},   {"ForceText", ElementKind::label},    {"WeakPicture", ElementKind::image},
    {"WeakText", ElementKind::label},       {"Validate", ElementKind::button}};
constexpr LayoutNeed kCellNeeds[] = {
    {"Cell", ElementKind::button}, {"Picture", ElementKind::image}, {"Type", ElementKind::label}};

// Anything but an array of exactly two entries is reported through the node's Fail, before either
// entry is read.
Vector2 Pair(const ContentNode& node) {
    if (!node.json().is_array() || node.size() != 2) node.Fail("two numbers");
    return {node[0].Float(), node[1].Float()};
}

}  // namespace

// Both sections are checked, since the cell template is built separately from the screen and would
// otherwise go unnoticed until the grid is made.
void CheckCharacterLayout() {
    Layout::Check(kFile, "Character", kNeeds);
    Layout::Check(kFile, "Cell", kCellNeeds);
}

void BuildCharacterScene(Scene&) {
    Canvas* canvas = MenuScreen::MakeInterface("Character");
    GameObject* root = canvas->gameObject();
    const Layout ui = Layout::Build(kFile, "Character", root->transform(), kNeeds);
    auto* manager = root->AddComponent<SelectCharacterManager>();
    Ref<SelectCharacterManager> self(manager);

    // The cells, placed on the grid of the layout's settings.
    const ContentNode grid = ui.Settings()["grid"];
    const Vector2 origin = Pair(grid["origin"]);
    const Vector2 step = Pair(grid["step"]);
    // The lower bound of 1 matters because the column count divides the cell index below. The cell
    // count may be 0, which leaves the grid empty.
    const int columns = grid["columns"].Int(1, 16);
    const int cells = grid["cells"].Int(0, 64);
    Transform* gridRoot = ui.Object("Grid")->transform();
    for (int k = 0; k < cells; ++k) {
        // The same section is built afresh for every cell, so the names looked up in cellUi refer
        // to this cell's own elements.
        const Layout cellUi = Layout::Build(kFile, "Cell", gridRoot, kCellNeeds);
        GameObject* go = cellUi.Object("Cell");
        go->SetName("Cell" + std::to_string(k));
        RectTransform* rect = cellUi.Rect("Cell");
        // Cells fill row by row, using integer division: with 4 columns, cell 5 has column 5 % 4 =
        // 1 and row 5 / 4 = 1, so it sits one step from the origin on both axes. The sign of the
        // step decides which way the rows run.
        rect->anchoredPosition = {origin.x + float(k % columns) * step.x, origin.y + float(k / columns) * step.y};
        auto* cell = go->AddComponent<CellCharacter>();
        cell->parent = Ref<RectTransform>(rect);
        cell->profile_image = Ref<Image>(cellUi.Picture("Picture"));
        cell->playerType_text = Ref<Text>(cellUi.Label("Type"));
        cell->cell_button = Ref<Button>(cellUi.Button("Cell"));
        // The captured k equals the cell's position in _cellsCharacter, because each pass of the
        // loop adds exactly one cell. Skipping a cell would break that match.
        MenuScreen::OnClick(cellUi.Button("Cell"), manager, [self, k] { self->Selected(k); });
        manager->_cellsCharacter.push_back(Ref<CellCharacter>(cell));
    }
    manager->selectedImage = Ref<RectTransform>(ui.Rect("SelectionFrame"));

    // The description has to be created in the manager first; the lines below fill it in place
    // through the reference.
    CellDescription& description = manager->_cellDescription.emplace();
    description.profile_image = Ref<Image>(ui.Picture("BigPicture"));
    description.name_text = Ref<Text>(ui.Label("Name"));
    description.age_text = Ref<Text>(ui.Label("Age"));
    Text* page = ui.Label("Page");
    // The pager sits on the label whose text it changes and is the owner given for both paging
    // clicks, so the manager takes no part in turning pages.
    auto* pages = page->gameObject()->AddComponent<MultiPage>();
    pages->_text = Ref<Text>(page);
    pages->_button_previous = Ref<Button>(ui.Button("PagePrevious"));
    pages->_button_next = Ref<Button>(ui.Button("PageNext"));
    Ref<MultiPage> pagesRef(pages);
    MenuScreen::OnClick(ui.Button("PagePrevious"), pages, [pagesRef] { pagesRef->Previous(); });
    MenuScreen::OnClick(ui.Button("PageNext"), pages, [pagesRef] { pagesRef->Next(); });
    description.description_text = pagesRef;
    description.force_image = Ref<Image>(ui.Picture("ForcePicture"));
    description.weak_image = Ref<Image>(ui.Picture("WeakPicture"));
    description.force_text = Ref<Text>(ui.Label("ForceText"));
    description.weak_text = Ref<Text>(ui.Label("WeakText"));

    manager->_player_title.accueil_button = Ref<Button>(ui.Button("Home"));
    manager->_player_title.back_button = Ref<Button>(ui.Button("Back"));
    manager->_player_title.player_title = Ref<Text>(ui.Label("PlayerTitle"));
    manager->_player_title.player_text = Ref<Text>(ui.Label("PlayerText"));
    MenuScreen::OnClick(ui.Button("Home"), manager, [self] { self->GoToMain(); });
    MenuScreen::OnClick(ui.Button("Back"), manager, [self] { self->DequeueNavigation(true); });

    // The click locks the screen before the last validation, which the end of the press animation makes.
    Button* validate = ui.Button("Validate");
    MenuScreen::OnClick(validate, manager, [self] { self->ValidateClick(); });
    ButtonState* validated = MenuScreen::AddPressAnimation(validate, kButtonAnimator);
    // The final selection hangs on the end of the animation rather than on the click, so the press
    // is seen before ValidateSelect acts.
    validated->_endPressed.AddWiredListener(Ref<Object>(manager), [self] { self->ValidateSelect(); });
    // Taken from the control after the press animation has been set up on it, and handed to the
    // manager as its validateButton.
    manager->validateButton = Ref<Animator>(validate->GetComponent<Animator>());
}

}  // namespace veka
