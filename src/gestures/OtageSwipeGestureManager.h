#pragma once
#include <vector>

#include "gestures/IAutoAimPower.h"
#include "gestures/IPowerState.h"
#include "gestures/SwipeGestureManager.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/PerEngine.h"

namespace veka {

/// The shuriken swipe: one shuriken per aim point, or, while the automatic-aim power plays, one homing
/// shuriken per shown marker on every swipe, with no cooldown.
class OtageSwipeGestureManager : public SwipeGestureManager {
public:
    InterfaceRef<IAutoAimPower> autoShuriken;
    /// Swipes are ignored while it plays.
    InterfaceRef<IPowerState> lightingShuriken;
    /// The aim markers of the last automatic throw.
    std::vector<Ref<Transform>> _autoTargets;

    static OtageSwipeGestureManager* Instance() { return instance_.value().Get(); }

    void Awake() override;
    void OnDestroy() override;
    void SwipeGestureCallback(SwipeGestureRecognizer& gesture) override;

protected:
    bool CanThrowNow() const override;
    void ThrowAims() override;

private:
    static inline PerEngine<Ref<OtageSwipeGestureManager>> instance_;
    std::vector<Transform*> aims_;
    std::vector<Vector3> offsets_;
};

}  // namespace veka
