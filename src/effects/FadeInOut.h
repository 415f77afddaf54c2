#pragma once
#include "effects/FadeBase.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class SpriteRenderer;

/// Fades a world sprite in and out on game time; its colour is white with the fading opacity.
class FadeInOut : public FadeBase {
public:
    /// The sprite faded; its own object's renderer when left empty.
    Ref<SpriteRenderer> spriteRenderer;
    Event<> OnStart;
    Event<> OnEnd;

    void Awake() override;
    /// Raises `OnStart`; fades from `minimum` to `maximum` unless the sprite is already at `maximum`.
    void FadeIn();
    /// Raises `OnStart`; fades from `maximum` to `minimum` unless the sprite is already at `minimum`.
    void FadeOut();
    /// White at `maximum` at once, which becomes the target.
    void InstantIn();
    /// White at `minimum` at once, which becomes the target.
    void InstantOut();

protected:
    void ApplyOpacity(float opacity) override;
    void FadeEnded() override { OnEnd.Invoke(); }

private:
    void Request(float from, float to);
    void Instant(float opacity);
};

}  // namespace veka
