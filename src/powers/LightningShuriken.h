#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "powers/VolleyPower.h"

namespace veka {

class Animator;
class ButtonState;
class Projectile;

/// After a concentration animation, a volley of lightning-dressed homing shurikens at random visible targets.
/// A shuriken's look is a colour of its picture and trail: lightning for the volley, default again when the
/// projectile is next thrown.
class LightningShuriken : public VolleyPower {
public:
    int amountThrowShuriken = 6;
    Color lightningColor{0.55f, 0.8f, 1.f, 1.f};
    Color defaultColor{1.f, 1.f, 1.f, 1.f};
    Ref<Animator> _concentrationAnimator;
    Ref<ButtonState> _concentrationState;

    void SetLightingShuriken(Projectile& projectile) const;
    void SetDefaultShuriken(Projectile& projectile) const;

    void Awake() override;
    void Start() override;
    void PlayAction() override;
    void Stop() override;

protected:
    int VolleySize() const override { return amountThrowShuriken; }
    void FireShot(Transform& target) override;

private:
    void Dress(Projectile& projectile, const Color& color) const;
    std::vector<Ref<Projectile>> dressed_;
};

}  // namespace veka
