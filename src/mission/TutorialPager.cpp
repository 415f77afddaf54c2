/*
 * Keeps a tutorial's page buttons and the Back stack in step with the panel. Bind() listens to the
 * tutorial: opening it refreshes the buttons and enters the stack, hiding it leaves the stack. The
 * `open_` flag, shared by both routes, keeps one opening from being entered or left twice.
 */
#include "mission/TutorialPager.h"

#include "mission/Tutorial.h"
#include "platform/core/GameObject.h"
#include "scenes/NavigationManager.h"

namespace veka {

void TutorialPager::Bind() {
    Tutorial* t = tutorial.Get();
    if (!t) return;
    // The listeners capture a Ref and test it, since the tutorial may raise its events after this
    // component has gone.
    Ref<TutorialPager> self(this);
    t->onPlay.AddWiredListener(Ref<Object>(this), [self] {
        if (!self) return;
        self->Refresh();
        if (!self->open_) self->EnqueueNavigation();
    });
    t->onHide.AddWiredListener(Ref<Object>(this), [self] {
        if (!self || !self->open_) return;
        self->open_ = false;
        // Closed by its control: it leaves the Back stack without being asked to close again.
        if (NavigationManager::Top() == self.Get()) NavigationManager::DequeueNavigation(false);
    });
}

void TutorialPager::Next() {
    Tutorial* t = tutorial.Get();
    if (!t) return;
    // Tutorial::Next() would wrap to the first page, so it is not called on the last one: with
    // three pages, step 2 stays.
    if (t->currentStep() + 1 < int32_t(t->Pages().size())) t->Next();
    Refresh();
}

void TutorialPager::Previous() {
    Tutorial* t = tutorial.Get();
    if (!t) return;
    if (t->currentStep() > 0) t->Previous();
    Refresh();
}

void TutorialPager::Refresh() {
    const Tutorial* t = tutorial.Get();
    if (!t) return;
    const int32_t step = t->currentStep();
    const int32_t pages = int32_t(t->Pages().size());
    if (GameObject* p = previous.Get()) p->SetActive(step > 0);
    if (GameObject* n = next.Get()) n->SetActive(step + 1 < pages);
}

void TutorialPager::EnqueueNavigation() {
    open_ = true;
    NavigationManager::EnqueueNavigation(this);
}

void TutorialPager::DequeueNavigation() {
    // The flag is cleared before `close` runs, so if that hides the tutorial, the onHide listener
    // returns early and does not leave the stack a second time.
    open_ = false;
    if (passed && passed()) {
        NavigationManager::DequeueNavigation(true);
        return;
    }
    if (close) close();
}

}  // namespace veka
