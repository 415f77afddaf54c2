#pragma once
#include "platform/core/InterfaceRef.h"
#include "targets/IGhostTrail.h"
#include "targets/TargetLife.h"

namespace veka {

/// A solid target with health whose ghost trail always shows while it is appeared.
class TargetLife3D : public TargetLife {
public:
    InterfaceRef<IGhostTrail> _ghostEffect;

    IGhostTrail* GhostEffect() const { return _ghostEffect.Get(); }

    void Appear() override;
    void Disappear() override;

private:
    bool GhostOn() const { return _ghostEffect && _ghostEffect.component()->enabled(); }
};

}  // namespace veka
