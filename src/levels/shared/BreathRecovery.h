#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class JaugeManager;

/// The breath comes back whole once the player has rested from the blowgun for `restSeconds` of game time.
class BreathRecovery : public Component {
public:
    Ref<JaugeManager> jauge;
    float restSeconds = 1.5f;

    void Update() override;

private:
    float rested_ = 0.f;
    float last_ = 1.f;
};

}  // namespace veka
