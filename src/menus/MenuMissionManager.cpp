#include "menus/MenuMissionManager.h"

#include "kit/ButtonState.h"
#include "menus/PanelState.h"
#include "mission/InteractableInterface.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"
#include "scenes/NavigationManager.h"
#include "tournament/GameManager.h"

namespace veka {

namespace {
bool Shown(const Ref<Animator>& panel) { return panel && panel->gameObject()->activeInHierarchy(); }

bool InLastChance() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->CurrentPlayerIsInLastChance();
}
}  // namespace

// A menu displayed before Start is kept.
void MenuMissionManager::Start() {
    if (!_current_menu) DisplayMenu(0);
}

// When `from` is on screen, `to` is only queued on its relay. Without a relay nothing could
// announce that `from` has gone, so `to` appears at once. A panel already on screen is not
// replayed.
void MenuMissionManager::Replace(const Ref<Animator>& from, const Ref<ButtonState>& fromState, const Ref<Animator>& to) {
    if (!to) return;
    if (from == to && Shown(to)) return;
    if (Shown(from) && fromState) {
        fromState->AddAppearOnDisappear(to.Get());
        PanelState::Trigger(from.Get(), false);
        return;
    }
    to->gameObject()->SetActive(true);
    PanelState::Trigger(to.Get(), true);
}

void MenuMissionManager::DisplayMenu(int id) {
    if (menuMissions.empty() || id < 0 || id >= int(menuMissions.size()) || id == current_id) return;
    // The root enters the tree at once, another menu only when it is left for a further one. Going
    // 0, 2, 3 gives [0], [0], [0, 2]; Back from 3 pops 2, and the next Back pops 0.
    const bool offPath =
        navigationTree.empty() || (navigationTree.back() != current_id && current_id != -1);
    if (offPath) {
        if (!navigationTree.empty()) {
            if (id == 0) {
                Show(0);
                return;
            }
            navigationTree.push_back(current_id);
        } else {
            // With an empty tree, at the first display or after Back has used it up, the root is
            // put underneath so that Back leads there.
            navigationTree.push_back(0);
            current_id = 0;
        }
    }
    if (id != 0) NavigationManager::EnqueueNavigation(this);
    Show(id);
}

void MenuMissionManager::Show(int id) {
    const MenuMission& next = menuMissions[size_t(id)];
    // The first menu of the screen only appears: nothing is left behind to wait for.
    if (_current_menu) {
        if (InteractableInterface* input = interactableInterface.Get()) input->UnactiveInterface();
        NavigationManager::LockBackButton(true);
        // An animation that never ends (a damaged file) must not leave the screen locked for good.
        waiting_ = true;
        const uint32_t serial = ++transition_;
        Ref<MenuMissionManager> self(this);
        Invoke([self, serial] {
            if (!self || self->transition_ != serial || !self->waiting_) return;
            static bool said = false;
            if (!said) Log::Warning("competition screen: a menu's animations never ended; its input is given back");
            said = true;
            self->EndTransition();
        }, kTransitionBoundSeconds);
    }
    if (!InLastChance()) {
        if (_current_menu) Replace(_current_menu->title, _current_menu->titleState, next.title);
        else Replace({}, {}, next.title);
    }
    // The body's end of appearing gives the input back, so it is shown last.
    if (_current_menu) Replace(_current_menu->main, _current_menu->mainState, next.main);
    else Replace({}, {}, next.main);
    if (next.main && _current_menu && _current_menu->main == next.main) EndTransition();
    if (GameObject* home = mainButton.Get()) home->SetActive(id == 0);
    if (GameObject* back = backButton.Get()) back->SetActive(id != 0);
    last_id = current_id;
    current_id = id;
    _current_menu = &next;
}

void MenuMissionManager::EndTransition() {
    waiting_ = false;
    if (InteractableInterface* input = interactableInterface.Get()) input->ActiveInterface();
    NavigationManager::LockBackButton(false);
}

void MenuMissionManager::GoBack() {
    if (navigationTree.empty()) {
        Show(0);
        return;
    }
    const int previous = navigationTree.back();
    navigationTree.pop_back();
    if (previous >= 0 && previous < int(menuMissions.size())) Show(previous);
}

void MenuMissionManager::DisplayBackMenu() {
    // Only this menu's own entry is taken off; with none, the scene's default Back must not run.
    if (NavigationManager::Top() == this) NavigationManager::DequeueNavigation(false);
    GoBack();
}

// Changes the title only: the body, the current id and the way back stay as they are.
void MenuMissionManager::DisplayLastChanceMenu() {
    const Ref<Animator> current = _current_menu ? _current_menu->title : Ref<Animator>();
    const Ref<ButtonState> state = _current_menu ? _current_menu->titleState : Ref<ButtonState>();
    Replace(current, state, lastChanceTitleMenu.title);
}

void MenuMissionManager::EnqueueNavigation() { NavigationManager::EnqueueNavigation(this); }

void MenuMissionManager::DequeueNavigation() { GoBack(); }

}  // namespace veka
