#pragma once
#include "platform/core/InterfaceRef.h"
#include "targets/IGhostTrail.h"
#include "targets/Target.h"

namespace veka {

/// A flat target: its ghost trail follows the slow motion, and it vanishes when its disappear animation ends.
class Target2D : public Target {
public:
    InterfaceRef<IGhostTrail> _ghostEffect;

    IGhostTrail* GhostEffect() const { return _ghostEffect.Get(); }

    void Appear() override;
    void Disappear() override;
};

}  // namespace veka
