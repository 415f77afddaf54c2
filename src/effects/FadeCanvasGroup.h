#pragma once
#include "effects/FadeBase.h"
#include "platform/core/Ref.h"

namespace veka {

class CanvasGroup;

/// Fades the opacity of an interface group on real time, so that it runs while the game is paused.
class FadeCanvasGroup : public FadeBase {
public:
    /// The group faded; its own object's group when left empty.
    Ref<CanvasGroup> canvasGroup;
    /// Deactivate this component's object once a fade has ended.
    bool hideAfterFade = false;

    void Awake() override;
    void FadeIn();
    void FadeOut();

protected:
    double Now() const override;
    void ApplyOpacity(float opacity) override;
    void FadeEnded() override;

private:
    void Request(float from, float to);
};

}  // namespace veka
