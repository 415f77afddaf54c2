#include "targets/TargetLife.h"

#include <algorithm>

namespace veka {

void TargetLife::Awake() { _health = maxHealth; }

void TargetLife::Hit(float dammage) {
    _health = std::max(0.f, _health - dammage);
    // A target authored without health counts as spent rather than dividing by zero.
    onHitPercentLife.Invoke(maxHealth > 0.f ? _health / maxHealth : 0.f);
    if (_health == 0.f) Dead();
}

}  // namespace veka
