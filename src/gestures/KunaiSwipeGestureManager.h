#pragma once
#include <vector>

#include "gestures/IPowerState.h"
#include "gestures/SwipeGestureManager.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/PerEngine.h"

namespace veka {

class Helper;
class HelperArea;

/// The kunai swipe: aim lines that cross an aiming aid home their kunai into it; the others fly as aimed.
class KunaiSwipeGestureManager : public SwipeGestureManager {
public:
    /// Swipes are ignored while it plays.
    InterfaceRef<IPowerState> chainKunai;
    /// Aiming aids on.
    bool activeHelper = false;
    LayerMask helperMask{1 << Layers::Helper};
    std::vector<Ref<Transform>> _autoTargets;

    static KunaiSwipeGestureManager* Instance() { return instance_.value().Get(); }

    void Awake() override;
    void OnDestroy() override;
    void SwipeGestureCallback(SwipeGestureRecognizer& gesture) override;

    /// Splits the aim points into the aids their lines from `_start` cross (each aid once per swipe) and the
    /// points that keep their own aim.
    void GetHelperPoints(const std::vector<Vector3>& points, std::vector<Transform*>& helpers,
                         std::vector<Vector3>& noneHelpers);

protected:
    bool CanThrowNow() const override;
    void ThrowAims() override;

private:
    static inline PerEngine<Ref<KunaiSwipeGestureManager>> instance_;
    struct AreaPoints {
        HelperArea* area;
        std::vector<Vector3> points;
    };
    std::vector<Transform*> helpers_, aims_;
    std::vector<Vector3> noneHelpers_, offsets_;
    std::vector<const Helper*> used_;
    std::vector<AreaPoints> areas_;
};

}  // namespace veka
