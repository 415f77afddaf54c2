#pragma once
#include <vector>

#include "gestures/IVolleyTargets.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "powers/VolleyPower.h"

namespace veka {

/// The bow's volley: homing arrows at random visible targets, one every `secondBetweenThrow`. The bow's staging
/// (charge, nocking, turning the bow, trails) is wired by the bow level to `StartVolley`, `onShot` and `onVolleyEnd`.
class ChainArrow : public VolleyPower, public IVolleyTargets {
public:
    int amountThrowKunai = 6;
    /// Where the arrows leave from; without it the arrows are left to the bow's staging.
    Ref<Transform> Bow;
    /// Each shot, with its target, before the arrow flies.
    Event<Transform*> onShot;
    /// Half a second after the last shot, just before the power stops.
    Event<> onVolleyEnd;

    /// The volley starts when the bow's charge animation ends.
    void BeginVolley() { StartVolley(); }

    using TargetListPower::Targets;
    void Clear() override { TargetListPower::Clear(); }
    std::vector<Ref<Transform>>& Targets() override { return _targets; }
    void RemoveTarget(Transform* target) override { TargetListPower::RemoveTarget(target); }
    void ReloadVolley() override { Reload(); }

protected:
    int VolleySize() const override { return amountThrowKunai; }
    void FireShot(Transform& target) override;
    void EndVolley() override;
};

}  // namespace veka
