#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Animator;
class Image;

/// The breath gauge: an image's fill shows the value 0..1; a shield overlay can be switched on.
class JaugeManager : public Component {
public:
    Ref<Animator> animator;
    float secondBeforeRestoreJauge = 3.f;
    Ref<Image> filledImage;
    Ref<Image> shieldImage;

    void SetValue(float p);
    void AddValue(float p);
    void SubValue(float p);
    /// The image's current fill (the last value set when there is no image).
    float GetValue() const;
    void ActiveShield();
    void UnactiveShield();
    float current_percent() const { return _current_percent; }

    void Update() override;
    void OnDisable() override;

private:
    /// Shows the value again on the gauge's animation `secondBeforeRestoreJauge` game seconds after it was set.
    void RestoreAfterDelay();
    bool ShieldOn() const;

    float _current_percent = 1.f;
    double _restoreAt = 0.0;
    /// The frame the wait for the restore started in; −1 when none is waited for.
    int64_t _restoreFrom = -1;
};

}  // namespace veka
