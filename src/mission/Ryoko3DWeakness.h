#pragma once
#include "mission/AbstractWeakness.h"

namespace veka {

/// The 3D slide gesture needs a longer slide to hit.
class Ryoko3DWeakness : public AbstractWeakness {
public:
    /// What the handicap changes: a 3D slide's ray length.
    class SlideReach {
    public:
        virtual ~SlideReach() = default;
        virtual void SetDistanceToHit(float distance) = 0;
    };

    float distanceToHit = 150.f;

    /// Sets the first 3D slide gesture's `distanceToHit`; a scene without one is left as it is.
    void Init() override;
    void Run() override {}
    void Stop() override {}
};

}  // namespace veka
