#pragma once
#include "platform/core/Component.h"
#include "platform/events/Event.h"
#include "scenes/INavigation.h"

namespace veka {

/// A ready-made Back stack element whose closing is wired in the scene data.
class Navigation : public Component, public INavigation {
public:
    Navigation() { DisableFrameHooks(); }
    Event<> OnDequeueNavigation;

    void EnqueueNavigation() override;
    void DequeueNavigation() override;
    /// What on-screen back buttons call (with true).
    void DequeueNavigation(bool callEvent);
};

}  // namespace veka
