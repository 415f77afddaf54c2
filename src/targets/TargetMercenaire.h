#pragma once
#include "targets/TargetSprite.h"

namespace veka {

/// A mercenary who pops out of cover: hidden colliders until it shows, falls at the first hit.
class TargetMercenaire : public TargetSprite {
public:
    float speedRun = 1.f;

    TargetMercenaire() { _hideColliderOnStart = true; }

    float SpeedRun() const { return speedRun; }
    /// Also the animator's "Speed".
    void SpeedRun(float value);

    void Start() override;
    /// The first hit reports and kills it; a dead mercenary is past reporting.
    void Hit() override;
};

}  // namespace veka
