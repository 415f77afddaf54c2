#pragma once
#include <vector>

#include "platform/routines/Routine.h"
#include "powers/TargetListPower.h"

namespace veka {

/// A power that fires a volley: one shot at each of up to `VolleySize` registered points drawn at random among
/// those still active and on screen, `secondBetweenThrow` apart, then stops half a second after the last.
class VolleyPower : public TargetListPower {
public:
    float secondBetweenThrow = 1.f;

    void Awake() override;

protected:
    virtual int VolleySize() const = 0;
    virtual void FireShot(Transform& target) = 0;
    /// After the volley's last wait.
    virtual void EndVolley() { Stop(); }
    void StartVolley();

private:
    Routine Volley();
    std::vector<Ref<Transform>> copy_;
    std::vector<int> candidates_;
};

}  // namespace veka
