#pragma once
#include "platform/core/Ref.h"
#include "powers/SpecialPower.h"

namespace veka {

class JaugeManager;

/// The blowgun power: unlimited breath while it plays (the blowgun swipe reads `IsPlaying`); the breath
/// gauge shows its shield meanwhile.
class InfiniteBlow : public SpecialPower {
public:
    Ref<JaugeManager> jauge;

    void Reload() override;
    void PlayAction() override;
};

}  // namespace veka
