/*
 * Passes three kinds of ray message straight on to event listeners, with no filtering and no
 * record of earlier messages.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/physics/Collider.h"

namespace veka {

/// Turns the sword slide's ray messages into events.
class RaycastDetection : public Component {
public:
    Ref<Collider> _collider;
    Event<Vector3> OnEnter;
    Event<Vector3> OnExit;
    // Carries the pointer given to `OnRaycastAnother` unchecked, so a null one reaches the
    // listeners as null.
    Event<Collider*> OnAnother;

    RaycastDetection() { DisableFrameHooks(); }

    Collider* GetCollider() const { return _collider.Get(); }
    void OnRaycastEnter(const Vector3& hitPosition) { OnEnter.Invoke(hitPosition); }
    void OnRaycastExit(const Vector3& hitPosition) { OnExit.Invoke(hitPosition); }
    void OnRaycastAnother(Collider* another) { OnAnother.Invoke(another); }
};

}  // namespace veka
