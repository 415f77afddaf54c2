/*
 * Registers itself as the default navigation on start; each dequeue request then displays the
 * popup, if set.
 */
#include "menus/QuitQuestion.h"

#include "popups/Popup.h"
#include "scenes/NavigationManager.h"

namespace veka {

void QuitQuestion::Start() { NavigationManager::SetDefaultNavigation(this); }

void QuitQuestion::DequeueNavigation() {
    if (Popup* p = popup.Get()) p->Display();
}

}  // namespace veka
