/*
 * Runs the character choice for one or more humans in turn. Cells and characters are paired by
 * index, and a cell's type says whether a human or a bot would play it now. Selecting moves the
 * human mark and the frame; validating registers the human with the game and passes the turn on,
 * or, for the last human, adds the bots and starts the competition. Undoing pops the newest
 * validated cell and gives the turn back. The number of the choosing human appears in labels, so
 * it must be updated before they are written.
 */
#include "menus/SelectCharacterManager.h"

#include <algorithm>

#include "menus/CellCharacter.h"
#include "mission/InterfaceManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/LevelManager.h"
#include "scenes/NavigationManager.h"
#include "tournament/GameManager.h"

namespace veka {

namespace {
const Color kGreyed{0.3f, 0.3f, 0.3f, 1.f};

void ShowObject(const Ref<Button>& button, bool value) {
    if (Button* b = button.Get()) b->gameObject()->SetActive(value);
}
}  // namespace

// Returns null for an index out of range, including the initial -1, and for a reference that no
// longer resolves, so callers can pass `_current_selected_id` unchecked.
CellCharacter* SelectCharacterManager::Cell(int id) const {
    return id >= 0 && id < int(_cellsCharacter.size()) ? _cellsCharacter[size_t(id)].Get() : nullptr;
}

bool SelectCharacterManager::Shown(int id) const {
    const CellCharacter* cell = Cell(id);
    return cell && cell->parent && cell->parent->gameObject()->activeSelf();
}

bool SelectCharacterManager::Validated(int id) const {
    return std::find(id_cell_validate.begin(), id_cell_validate.end(), id) != id_cell_validate.end();
}

// Only a versus game numbers its humans, using the one now choosing. Without a controller the
// wording is that of a tournament.
std::string SelectCharacterManager::GetStringPlayerType(PlayerType type) const {
    const GameManager* game = GameManager::Instance();
    const GameType gameType = game ? game->gameType : GameType::TOURNAMENT;
    if (type == PlayerType::BOT) return Localization::GetTranslation(gameType == GameType::TRAINING ? "Dojo/NoBot" : "Dojo/Bot");
    return Localization::GetTranslation("Dojo/Player") + " " +
           (gameType == GameType::VERSUS ? std::to_string(_nb_humanPlayer) : std::string());
}

void SelectCharacterManager::SetType(CellCharacter& cell, PlayerType type) {
    cell.type = type;
    if (Text* label = cell.playerType_text.Get()) label->text = GetStringPlayerType(type);
}

void SelectCharacterManager::WriteHeader() {
    if (Text* title = _player_title.player_title.Get()) title->text = GetStringPlayerType(PlayerType::HUMAN);
}

void SelectCharacterManager::Start() { Init(); }

void SelectCharacterManager::Init() {
    const GameManager* game = GameManager::Instance();
    if (game) _characters = game->Characters();
    id_cell_validate.clear();
    for (size_t k = 0; k < _cellsCharacter.size(); ++k) {
        CellCharacter* cell = _cellsCharacter[k].Get();
        if (!cell) continue;
        // A hidden character keeps its index and its cell is switched off; the cells after it do
        // not move up. With character 1 hidden, cell 2 still shows character 2.
        const bool shown = k < _characters.size() && !_characters[k].IsHidden();
        if (cell->parent) cell->parent->gameObject()->SetActive(shown);
        if (!shown) continue;
        const Character& c = _characters[k];
        if (Image* picture = cell->profile_image.Get(); picture && game) picture->sprite = game->GetProfilePicture_dojo(c.Id());
        SetType(*cell, k == 0 ? PlayerType::HUMAN : PlayerType::BOT);
        cell->id_character = c.Id();
    }
    if (game && game->gameType == GameType::VERSUS) {
        ShowObject(_player_title.back_button, false);
        if (Text* title = _player_title.player_title.Get()) title->gameObject()->SetActive(true);
        WriteHeader();
    }
    // The screen opens on the first character shown, already the human's.
    for (int k = 0; k < int(_cellsCharacter.size()); ++k)
        if (Shown(k)) {
            // Goes through Selected so that the frame and the description are set too. If
            // character 0 is hidden, this is also what makes the first shown cell the human's.
            Selected(k);
            break;
        }
}

void SelectCharacterManager::Selected(int id) {
    if (id == _current_selected_id) return;
    Select(id, true);
}

// With `revert`, the cell selected before goes back to a bot, as when a human changes their mind.
// Without it that cell keeps its type, which is needed after a validation because it now belongs
// to a human.
void SelectCharacterManager::Select(int id, bool revert) {
    if (id < 0 || id >= int(_cellsCharacter.size()) || id >= int(_characters.size())) return;
    CellCharacter* cell = Cell(id);
    if (!cell) return;
    if (revert)
        if (CellCharacter* previous = Cell(_current_selected_id)) SetType(*previous, PlayerType::BOT);
    _current_selected_id = id;
    if (RectTransform* frame = selectedImage.Get(); frame && cell->parent) {
        // Anchors at the parent's corners with zero offset and zero size difference stretch the
        // frame over the whole cell, whatever its size.
        frame->transform()->SetParent(cell->parent->transform(), false);
        frame->SetAnchors({0, 0}, {1, 1});
        frame->anchoredPosition = {0, 0};
        frame->sizeDelta = {0, 0};
        frame->gameObject()->SetActive(true);
    }
    SetType(*cell, PlayerType::HUMAN);
    UpdateDescription(id);
}

void SelectCharacterManager::UpdateDescription(int id) {
    if (!_cellDescription || id < 0 || id >= int(_characters.size())) return;
    const GameManager* game = GameManager::Instance();
    const Character& c = _characters[size_t(id)];
    CellDescription& panel = *_cellDescription;
    const std::string age = Localization::ApplyParameters(Localization::GetTranslation("Dojo/Years"),
                                                          {{"Age", std::to_string(c.Age())}});
    const std::string description = Localization::GetTranslation("Dojo/" + c.Description());
    panel.SetProfile(game ? game->GetProfilePicture_big(c.Id()) : std::string());
    panel.SetDescription(c.Name(), age, description, game ? game->GetPictureForceWeak(c.Force()) : std::string(),
                         game ? game->GetPictureForceWeak(c.Weakness()) : std::string());
    panel.SetForceWeakText(c.Force_text(), c.Weak_text());
}

// Has to run before ValidateSelect, which advances the human number. With a maximum of 2, the
// number is already 2 after the first validation, so a call made then would block input before the
// second human has chosen.
void SelectCharacterManager::ValidateClick() {
    const GameManager* game = GameManager::Instance();
    if (!game || _nb_humanPlayer != game->MaxPlayer()) return;
    if (InterfaceManager* ui = InterfaceManager::Instance())
        if (GraphicRaycaster* input = ui->GetGraphicRaycaster()) input->SetEnabled(false);
}

void SelectCharacterManager::ValidateSelect() {
    GameManager* game = GameManager::Instance();
    CellCharacter* cell = Cell(_current_selected_id);
    // A cell already taken (or none) cannot be validated twice.
    if (!game || !cell || Validated(_current_selected_id)) return;
    EnqueueNavigation();
    game->AddPlayer(cell->id_character, PlayerType::HUMAN);
    // Greys the cell and locks its button so that the next human cannot pick it; the undo restores
    // all three settings.
    if (Image* picture = cell->profile_image.Get()) picture->color = kGreyed;
    if (Text* label = cell->playerType_text.Get()) label->color = kGreyed;
    if (Button* button = cell->cell_button.Get()) button->SetInteractable(false);
    id_cell_validate.push_back(_current_selected_id);

    if (_nb_humanPlayer == game->MaxPlayer()) {
        // Humans beyond the maximum are refused, so this adds one bot per shown cell nobody chose.
        for (int k = 0; k < int(_cellsCharacter.size()); ++k)
            if (CellCharacter* c = Cell(k); c && Shown(k)) game->AddPlayer(c->id_character, c->type);
        // Listeners run before the competition is started, with all players already added.
        OnFinish.Invoke();
        game->RunCompetition();
        return;
    }
    // Advanced before Select, because selecting writes the label with this number: after the first
    // validation in a versus game, the next cell reads as player 2.
    ++_nb_humanPlayer;
    // The search starts after the cell just validated, which is already in the list and so is not
    // offered again.
    Select(NextFreeCell(id_cell_validate.back()), false);
    ShowObject(_player_title.accueil_button, false);
    ShowObject(_player_title.back_button, true);
    WriteHeader();
}

int SelectCharacterManager::GetNextId(int id) const { return id + 1 >= int(_cellsCharacter.size()) ? 0 : id + 1; }

// Tries each cell once, wrapping past the end. With four shown cells and cell 3 just validated, it
// tries 0 first, then 1 if 0 is taken. When no cell is free it falls back to the next index.
int SelectCharacterManager::NextFreeCell(int id) const {
    int next = GetNextId(id);
    for (size_t tries = 0; tries < _cellsCharacter.size(); ++tries, next = GetNextId(next))
        if (Shown(next) && !Validated(next)) return next;
    return GetNextId(id);
}

void SelectCharacterManager::EnqueueNavigation() { NavigationManager::EnqueueNavigation(this); }

// Does nothing when no validation is left to undo.
void SelectCharacterManager::DequeueNavigation() {
    if (id_cell_validate.empty()) return;
    if (Animator* validate = validateButton.Get()) validate->SetTrigger("Unpressed");
    const int undone = id_cell_validate.back();
    id_cell_validate.pop_back();
    CellCharacter* cell = Cell(undone);
    if (cell) {
        if (Button* button = cell->cell_button.Get()) button->SetInteractable(true);
        if (Image* picture = cell->profile_image.Get()) picture->color = Color::White();
        if (Text* label = cell->playerType_text.Get()) label->color = Color::White();
    }
    // The human who was choosing loses the turn, so their unvalidated selection becomes a bot
    // again. That is why the Select below needs no revert.
    if (CellCharacter* current = Cell(_current_selected_id)) SetType(*current, PlayerType::BOT);
    // Lowered before Select and WriteHeader so that both write the number of the human who chooses
    // again.
    --_nb_humanPlayer;
    Select(undone, false);
    // Back at the first human there is nothing left to undo, so the home control replaces the back
    // control.
    if (_nb_humanPlayer == 1) {
        ShowObject(_player_title.accueil_button, true);
        ShowObject(_player_title.back_button, false);
    }
    WriteHeader();
    // Comes after Select, which has marked the cell as human again, so the type passed matches the
    // one the player was added with.
    if (GameManager* game = GameManager::Instance(); game && cell) game->RemovePlayer(cell->id_character, cell->type);
}

// Goes through the navigation manager instead of undoing directly, so a press of the header's
// control is handled by the same navigation that holds the entries.
void SelectCharacterManager::DequeueNavigation(bool callEvent) { NavigationManager::DequeueNavigation(callEvent); }

void SelectCharacterManager::GoToMain() {
    if (LevelManager* loader = LevelManager::Instance()) loader->RunLevel(Level::MAIN, LoadType::NORMAL, false);
}

}  // namespace veka
