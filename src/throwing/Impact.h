#pragma once
#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace veka {

class Transform;

/// A surface's reaction to a projectile (bounce, splash, vanish, stick): scenes bind `OnImpact` to effects.
class Impact : public Component {
public:
    Event<Transform*> OnImpact;

    Impact() { DisableFrameHooks(); }

    /// Runs the reaction for the struck object `hit`.
    virtual void Simulate(Transform* hit) { OnImpact.Invoke(hit); }
};

}  // namespace veka
