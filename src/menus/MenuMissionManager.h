#pragma once
#include <vector>

#include "menus/MenuMission.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "scenes/INavigation.h"

namespace veka {

class Animator;
class GameObject;
class InteractableInterface;

/// The competition screen's menus (0: the competitions, the root): shows one at a time with its title and
/// body animations, and keeps the way back for the Back key.
class MenuMissionManager : public Component, public INavigation {
public:
    std::vector<MenuMission> menuMissions;
    /// The home control, shown on menu 0 only.
    Ref<GameObject> mainButton;
    /// The back control, shown on the other menus.
    Ref<GameObject> backButton;
    /// Its title replaces the current one in the last chance.
    MenuMission lastChanceTitleMenu;
    /// Switches the screen's input off while a menu changes.
    Ref<InteractableInterface> interactableInterface;
    int last_id = -1;
    int current_id = -1;
    /// The menus to go back through.
    std::vector<int> navigationTree;

    MenuMissionManager() { DisableFrameHooks(); }
    void Start() override;

    void DisplayMenu(int id);
    /// The back control: leaves its entry of the Back stack, then goes back.
    void DisplayBackMenu();
    void DisplayLastMenu() { DisplayMenu(last_id); }
    void DisplayLastChanceMenu();
    const MenuMission* CurrentMenu() const { return _current_menu; }

    void EnqueueNavigation() override;
    /// The Back key: one step back along the way.
    void DequeueNavigation() override;

    /// The end of a menu's appearing: the screen takes input and the Back key again.
    void EndTransition();
    /// Seconds a change of menu may wait for its animations' end before the input is given back anyway.
    static constexpr float kTransitionBoundSeconds = 2.f;

private:
    void GoBack();
    void Show(int id);
    /// Chains `from` disappearing into `to` appearing, or shows `to` at once when `from` is not shown.
    static void Replace(const Ref<Animator>& from, const Ref<ButtonState>& fromState, const Ref<Animator>& to);

    const MenuMission* _current_menu = nullptr;
    uint32_t transition_ = 0;  // bumps with each change of menu
    bool waiting_ = false;     // for the end of a change's animations
};

}  // namespace veka
