#pragma once
#include "platform/core/Component.h"
#include "platform/events/Event.h"
#include "throwing/IImpactScore.h"

namespace veka {

/// The scorer of a struck object that is no target of its own (a practice board, scenery with hit areas):
/// the contact is classified by the layer of this object and reported with this component as the target.
class LayerScore : public Component, public IImpactScore {
public:
    Event<Transform*> OnMajorTarget;
    Event<Transform*> OnTarget;
    Event<Transform*> OnMinorTarget;
    Event<Transform*> OnDefaultTrigger;
    /// Every contact, after the one above.
    Event<Transform*> OnTrigger;

    LayerScore() { DisableFrameHooks(); }

    std::optional<HitReport> OnHit(Transform* other) override;
};

}  // namespace veka
