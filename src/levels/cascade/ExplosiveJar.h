#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class TargetLife;

/// A jar that, when it breaks, downs every waterfall target in play within `radius` and shakes the camera.
class ExplosiveJar : public Component {
public:
    Ref<TargetLife> jar;
    float radius = 3.f;
    ExplosiveJar() { DisableFrameHooks(); }
    void Explode();
};

}  // namespace veka
