/*
 * Turns a released Back key into a call on the newest stack element, or on the default element
 * when the stack is empty. Elements are kept as component references and cast to the interface at
 * each use, so a destroyed one resolves to null. Waking clears the stack, the default and the
 * lock.
 */
#include "scenes/NavigationManager.h"

#include "common/KeyBindings.h"
#include "platform/input/Input.h"

namespace veka {

std::vector<Ref<Component>>& NavigationManager::Stack() { return stack_.value(); }

INavigation* NavigationManager::Resolve(const Ref<Component>& ref) { return dynamic_cast<INavigation*>(ref.Get()); }

void NavigationManager::Awake() {
    lockBackButton = false;
    defaultNavigation.value().Reset();
    Stack().clear();
}

void NavigationManager::Update() {
    if (Input::GetKeyUp(KeyBindings::Key(KeyBindings::Action::Back)) && !lockBackButton) DequeueNavigation(true);
}

void NavigationManager::EnqueueNavigation(INavigation* nav) {
    if (auto* c = dynamic_cast<Component*>(nav)) Stack().push_back(Ref<Component>(c));
}

void NavigationManager::DequeueNavigation(bool callEvent) {
    auto& stack = Stack();
    if (!stack.empty()) {
        const Ref<Component> top = stack.back();
        // Popped before the call, so the element can push or dequeue from its own handler without
        // finding itself on top.
        stack.pop_back();
        if (INavigation* nav = Resolve(top); nav && callEvent) nav->DequeueNavigation();
        return;
    }
    if (INavigation* nav = Resolve(defaultNavigation)) nav->DequeueNavigation();
}

void NavigationManager::ResetNavigation() { Stack().clear(); }

void NavigationManager::SetDefaultNavigation(INavigation* nav) {
    defaultNavigation = Ref<Component>(dynamic_cast<Component*>(nav));
}

INavigation* NavigationManager::DefaultNavigation() { return Resolve(defaultNavigation); }

INavigation* NavigationManager::Top() { return Stack().empty() ? nullptr : Resolve(Stack().back()); }

}  // namespace veka
