#pragma once
#include "effects/FadeBase.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class Image;

/// Fades an interface picture in and out on game time, keeping its red, green and blue.
class FadeImage : public FadeBase {
public:
    /// The picture faded; its own object's picture when left empty.
    Ref<Image> image;
    /// Deactivate this component's object once a fade has ended.
    bool hideAfterFade = false;
    Event<> onBeginFade;
    Event<> onEndFade;

    void Awake() override;
    void FadeIn();
    void FadeOut();

protected:
    void ApplyOpacity(float opacity) override;
    void FadeEnded() override;

private:
    void Request(float from, float to);
};

}  // namespace veka
