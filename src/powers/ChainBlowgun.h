#pragma once
#include "platform/physics/LayerMask.h"
#include "powers/VolleyPower.h"

namespace veka {

/// A volley of darts shot as screen rays from the bottom middle of the screen at random visible targets; the
/// blowgun swipe ignores swipes meanwhile.
class ChainBlowgun : public VolleyPower {
public:
    int amountThrowBlowgun = 6;
    LayerMask maskOfTarget;

    void SetTargets(std::vector<Ref<Transform>> targets) { _targets = std::move(targets); }
    void PlayAction() override;

protected:
    int VolleySize() const override { return amountThrowBlowgun; }
    void FireShot(Transform& target) override;
};

}  // namespace veka
