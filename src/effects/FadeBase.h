#pragma once
#include "platform/core/Component.h"

namespace veka {

/// What the three fades share: an opacity eased from `FROM` to `TO` over `duration` seconds with a
/// smooth step (3t² − 2t³); the fade ends on the frame the opacity reaches `TO`.
class FadeBase : public Component {
public:
    float minimum = 0.f;
    float maximum = 1.f;
    float duration = 5.f;
    double startTime = 0.0;
    bool onFade = false;
    float FROM = 0.f;
    float TO = 1.f;

    /// The opacity `seconds` after the start of a fade from `from` to `to` lasting `duration`.
    static float Opacity(float from, float to, double seconds, float duration);

    void Update() override;

protected:
    /// Starts easing from `from` to `to` now.
    void Begin(float from, float to);
    /// The clock of this fade: game time unless a fade says otherwise.
    virtual double Now() const;
    virtual void ApplyOpacity(float opacity) = 0;
    virtual void FadeEnded() {}
};

}  // namespace veka
