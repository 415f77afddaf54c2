#pragma once
#include <string>

#include "mission/HitBehaviour.h"
#include "platform/core/Ref.h"

namespace veka {

class Pirate;
class PirateLook;

/// On a pirate's hit box: a kunai striking it costs the pirate a point, flashes its body and cries out.
class PirateStrike : public HitBehaviour {
public:
    Ref<Pirate> pirate;
    Ref<PirateLook> look;
    std::string sound = "pirate/hit";
    float volume = 1.f;

    PirateStrike() { DisableFrameHooks(); }

    void OnHitReport(const HitReport& report, GameplayManager& mission) override;
};

}  // namespace veka
