#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/physics/LayerMask.h"

namespace veka {

class PolygonCollider2D;
class Transform;

/// Turns a collider entering this object's trigger zone into events.
class OnHit : public Component {
public:
    LayerMask mask{LayerMask::kEverything};
    /// Exact 2D shapes: when present, an entry counts only inside one of them.
    std::vector<Ref<PolygonCollider2D>> polygonColliders;
    /// The struck collider's transform.
    Event<Transform*> OnTrigger;
    /// The entering object's transform.
    Event<Transform*> OnTriggerOther;
    Event<> OnExit;

    OnHit() { DisableFrameHooks(); }

    void Impact(const Component& collider, Transform* other);

    bool ListensToTriggers() const override { return true; }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    void Enter(Component& other);
    void Exit(Component& other);
};

}  // namespace veka
