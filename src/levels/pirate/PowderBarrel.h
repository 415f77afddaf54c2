#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace veka {

/// A powder keg on the deck: a kunai sets it off and every walking pirate of the grid within `radius`
/// falls with it.
class PowderBarrel : public Component {
public:
    float radius = 2.5f;
    std::string soundExplosion = "pirate/explosion";
    float volume = 1.f;
    Event<> onExplode;

    PowderBarrel() { DisableFrameHooks(); }

    bool Exploded() const { return exploded_; }
    /// Wired to a kunai hit; a barrel explodes once.
    void Hit();

private:
    bool exploded_ = false;
};

}  // namespace veka
