#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/Character.h"
#include "menus/CellDescription.h"
#include "menus/CellTurnPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "scenes/INavigation.h"

namespace veka {

class Animator;
class CellCharacter;
class RectTransform;

/// The character screen: each human of the new game picks a ninja in turn; the characters nobody picked
/// become the bots. Each validation but the last is a Back entry that undoes it.
class SelectCharacterManager : public Component, public INavigation {
public:
    std::vector<Character> _characters;
    std::vector<Ref<CellCharacter>> _cellsCharacter;
    /// Absent when the screen shows no details.
    std::optional<CellDescription> _cellDescription;
    /// Cells validated so far, in order.
    std::vector<int> id_cell_validate;
    /// The selection frame, moved into the selected cell.
    Ref<RectTransform> selectedImage;
    /// The validate control's animation ("Unpressed" when a validation is undone).
    Ref<Animator> validateButton;
    CellTurnPlayer _player_title;
    /// Raised when the last human has validated.
    Event<> OnFinish;
    int _current_selected_id = -1;
    /// The number of the human now choosing (1 or 2).
    int _nb_humanPlayer = 1;

    SelectCharacterManager() { DisableFrameHooks(); }

    const std::vector<Character>& Characters() const { return _characters; }
    void Characters(std::vector<Character> characters) { _characters = std::move(characters); }

    void Start() override;
    void Init();

    /// A cell was chosen; choosing the selected one again does nothing.
    void Selected(int id);
    /// Before the last validation: nothing can be pressed while the next scene loads.
    void ValidateClick();
    void ValidateSelect();
    /// The header's back control.
    void DequeueNavigation(bool callEvent);
    void GoToMain();

    void EnqueueNavigation() override;
    /// Undoes the newest validation.
    void DequeueNavigation() override;

    int GetNextId(int id) const;
    std::string GetStringPlayerType(PlayerType type) const;

private:
    void Select(int id, bool revert);
    void UpdateDescription(int id);
    void SetType(CellCharacter& cell, PlayerType type);
    void WriteHeader();
    bool Shown(int id) const;
    bool Validated(int id) const;
    /// The cell chosen for the next human: the first after `id` that is shown and free.
    int NextFreeCell(int id) const;
    CellCharacter* Cell(int id) const;
};

}  // namespace veka
