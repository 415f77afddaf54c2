#pragma once
#include "powers/VolleyPower.h"

namespace veka {

/// A volley of homing kunai at random visible targets, thrown from the bottom middle of the screen; the kunai
/// swipe ignores swipes meanwhile.
class ChainKunai : public VolleyPower {
public:
    int amountThrowKunai = 6;

    void PlayAction() override;

protected:
    int VolleySize() const override { return amountThrowKunai; }
    void FireShot(Transform& target) override;
};

}  // namespace veka
