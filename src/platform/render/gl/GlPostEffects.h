#pragma once
#include <epoxy/gl.h>

#include "platform/core/Math.h"
#include "platform/render/gl/GlProgram.h"

namespace veka {

class ImageEffects;

/// The off-screen frame every camera draws into, and the passes that put it on screen: a separable blur
/// and the vignette composite.
class GlPostEffects {
public:
    GlPostEffects() = default;
    ~GlPostEffects();
    GlPostEffects(const GlPostEffects&) = delete;
    GlPostEffects& operator=(const GlPostEffects&) = delete;

    /// What the passes do, as plain numbers (a frame records them).
    struct Settings {
        float blurStrength = 0.f;  // 0: no blur
        float vignette = 0.f;
        Color vignetteColor{0, 0, 0, 1};
    };
    /// `fx` asks for a blur or a visible vignette (else the views can go straight to the window).
    static bool Wanted(const ImageEffects* fx);
    static Settings SettingsOf(const ImageEffects* fx);
    /// Builds the programs and looks their uniforms up the first time effects are wanted; false when the
    /// context cannot run them (effects are then left out).
    bool Ready();
    /// The off-screen frame at `w` × `h` pixels, (re)made when the size changes; bound for drawing.
    void BeginScene(int w, int h);
    /// Blurs the frame when asked, then composites it with the vignette on the default framebuffer.
    void Apply(const Settings& settings);
    /// The context is gone: drop the names without deleting them.
    void Forget();

private:
    GlProgram blur_, composite_;
    GLint blurTex_ = -1, blurStep_ = -1, compositeTex_ = -1, vignetteColor_ = -1, vignette_ = -1;
    GLuint fbo_ = 0, colorTex_ = 0, depthRb_ = 0;
    GLuint pingFbo_ = 0, pingTex_ = 0;
    GLuint quadVao_ = 0;
    int width_ = 0, height_ = 0;
    bool ready_ = false, failed_ = false;
};

}  // namespace veka
