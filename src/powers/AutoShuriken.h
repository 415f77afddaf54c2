#pragma once
#include "gestures/IAutoAimPower.h"
#include "powers/TargetListPower.h"

namespace veka {

/// While it plays, aim markers show on the registered targets and every upward swipe throws one homing
/// shuriken at each visible marker. A marker's picture is its children; the marker itself follows its target.
class AutoShuriken : public TargetListPower, public IAutoAimPower {
public:
    bool IsPlaying() const override { return isPlaying; }
    int TargetCount() const override { return int(_targets.size()); }
    bool GetTargetTransform(int id, Transform*& transform) const override {
        return TargetListPower::GetTargetTransform(id, transform);
    }

    /// Ignores a point already listed; while playing the new marker is placed and shown.
    void AddTarget(Transform* point);
    void HideAllTargets();

    void Start() override;
    void Reload() override;
    void PlayAction() override;

private:
    static void Place(Transform& marker);
    static void ShowMarker(Transform& marker, bool shown);
};

}  // namespace veka
