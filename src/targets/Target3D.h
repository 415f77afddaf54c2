#pragma once
#include "platform/core/InterfaceRef.h"
#include "targets/IGhostTrail.h"
#include "targets/TargetLife.h"

namespace veka {

/// A solid target with health: its ghost trail follows the slow motion, and it vanishes when its disappear
/// animation ends.
class Target3D : public TargetLife {
public:
    InterfaceRef<IGhostTrail> _ghostEffect;

    IGhostTrail* GhostEffect() const { return _ghostEffect.Get(); }

    void Appear() override;
    void Disappear() override;
};

}  // namespace veka
