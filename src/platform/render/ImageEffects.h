#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace veka {

/// Full-screen effects over the world (the interface stays sharp): a blur and a coloured vignette.
/// Strengths run 0..1; fades ease them over real seconds. The last enabled one is the one drawn.
class ImageEffects : public Component {
public:
    bool blurEnabled = false;
    float blurStrength = 0.f;
    bool vignetteEnabled = false;
    float vignetteStrength = 0.f;
    Color vignetteColor = Color::Black();

    /// Eases the blur to `strength` over `seconds` of real time; `disableAtEnd` switches it off when done.
    void FadeBlur(float strength, float seconds, bool disableAtEnd = false);
    void FadeVignette(float strength, float seconds, bool disableAtEnd = false);
    bool fading() const { return blurFade_.active || vignetteFade_.active; }

    /// The effects the backend draws this frame (null when none is enabled).
    static ImageEffects* Active();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Fade {
        bool active = false;
        float from = 0, to = 0, duration = 0, elapsed = 0;
        bool disableAtEnd = false;
    };
    static float Step(Fade& f, float& value, bool& enabled, float dt);
    Fade blurFade_, vignetteFade_;
};

}  // namespace veka
