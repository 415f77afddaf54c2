/*
 * Joins a component to NavigationManager's stack: the overload without arguments raises the event,
 * while the bool one pops the stack's top, whichever element that is.
 */
#include "scenes/Navigation.h"

#include "scenes/NavigationManager.h"

namespace veka {

void Navigation::EnqueueNavigation() { NavigationManager::EnqueueNavigation(this); }
void Navigation::DequeueNavigation() { OnDequeueNavigation.Invoke(); }
void Navigation::DequeueNavigation(bool callEvent) { NavigationManager::DequeueNavigation(callEvent); }

}  // namespace veka
