/*
 * Draws the scene into an off-screen texture, blurs it there if asked, and composites it with a
 * vignette onto the default framebuffer. `Wanted` and `SettingsOf` turn the scene's effect
 * component into a decision and plain numbers. `Ready` must have returned true before `Apply`,
 * which uses its programs and vertex array. The scene is drawn between `BeginScene` and `Apply`,
 * and `Apply` relies on the size that `BeginScene` stored.
 */
#include "platform/render/gl/GlPostEffects.h"

#include <algorithm>

#include "platform/core/Math.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/services/Log.h"

namespace veka {

GlPostEffects::~GlPostEffects() {
    // `ready_` also tells whether the names may be deleted: after `Forget` they are left alone.
    // Names still zero, when no scene was begun, are ignored by OpenGL.
    if (!ready_) return;
    glDeleteFramebuffers(1, &fbo_);
    glDeleteFramebuffers(1, &pingFbo_);
    glDeleteTextures(1, &colorTex_);
    glDeleteTextures(1, &pingTex_);
    glDeleteRenderbuffers(1, &depthRb_);
    glDeleteVertexArrays(1, &quadVao_);
}

// A vignette with a transparent colour would change nothing, so it does not count. The blur
// threshold matches the one in `SettingsOf`.
bool GlPostEffects::Wanted(const ImageEffects* fx) {
    return fx && ((fx->blurEnabled && fx->blurStrength > 0.001f) ||
                  (fx->vignetteEnabled && fx->vignetteStrength > 0.f && fx->vignetteColor.a > 0.f));
}

// Null gives the default settings, and a blur at or below the threshold leaves `blurStrength` at
// its default.
GlPostEffects::Settings GlPostEffects::SettingsOf(const ImageEffects* fx) {
    Settings s;
    if (!fx) return s;
    if (fx->blurEnabled && fx->blurStrength > 0.001f) s.blurStrength = fx->blurStrength;
    s.vignette = fx->vignetteEnabled ? fx->vignetteStrength : 0.f;
    s.vignetteColor = fx->vignetteColor;
    return s;
}

// Builds the programs on the first call and remembers the outcome; after a failure later calls
// return false at once instead of compiling again.
bool GlPostEffects::Ready() {
    if (ready_) return true;
    if (failed_) return false;
    if (!blur_.Build("blur", shaders::kQuadVs, shaders::kBlurFs) ||
        !composite_.Build("composite", shaders::kQuadVs, shaders::kCompositeFs)) {
        failed_ = true;
        return false;
    }
    blurTex_ = blur_.Uniform("uTex");
    blurStep_ = blur_.Uniform("uStep");
    compositeTex_ = composite_.Uniform("uTex");
    vignetteColor_ = composite_.Uniform("uVignetteColor");
    vignette_ = composite_.Uniform("uVignette");
    // No attributes are set up in it, but the core profile refuses to draw without a vertex array
    // bound.
    glGenVertexArrays(1, &quadVao_);
    ready_ = true;
    return true;
}

// `failed_` is kept, so programs that could not be built are not tried again.
void GlPostEffects::Forget() {
    ready_ = false;
    blur_.Forget();
    composite_.Forget();
}

// Names are generated once and storage is allocated again only when the size changes; otherwise
// this just binds the framebuffer and sets the viewport.
void GlPostEffects::BeginScene(int w, int h) {
    if (w != width_ || h != height_ || !fbo_) {
        width_ = w;
        height_ = h;
        if (!fbo_) {
            glGenFramebuffers(1, &fbo_);
            glGenFramebuffers(1, &pingFbo_);
            glGenTextures(1, &colorTex_);
            glGenTextures(1, &pingTex_);
            glGenRenderbuffers(1, &depthRb_);
        }
        // Linear filtering lets the blur sample between texels, and clamping keeps samples past an
        // edge from wrapping to the opposite side.
        for (GLuint t : {colorTex_, pingTex_}) {
            glBindTexture(GL_TEXTURE_2D, t);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
        // The stencil bits serve the sprite masks drawn in the scene. The second framebuffer has
        // no such buffer, as it only receives a blur pass.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("Off-screen frame incomplete");
        glBindFramebuffer(GL_FRAMEBUFFER, pingFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pingTex_, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, w, h);
}

// With depth test and blending off each pass overwrites its target. Blending is enabled again at
// the end; the depth test stays off.
void GlPostEffects::Apply(const Settings& settings) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(quadVao_);
    glActiveTexture(GL_TEXTURE0);
    // Strength 2 on a frame 720 lines high gives 2 × 3 × 720 / 1080 = 4 pixels; strengths above 4
    // count as 4.
    if (settings.blurStrength > 0.f) {
        // Two separable passes; the radius grows with the strength (about 12 pixels at 1080 lines).
        const float radius = std::min(settings.blurStrength, 4.f) * 3.f * float(height_) / 1080.f;
        blur_.Use();
        glUniform1i(blurTex_, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, pingFbo_);
        glBindTexture(GL_TEXTURE_2D, colorTex_);
        // The step is in texture coordinates: 4 pixels of 1280 are 0.003125.
        glUniform2f(blurStep_, radius / float(width_), 0.f);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // The vertical pass writes back into `colorTex_`, so the composite reads the same texture
        // with or without blur, and neither pass samples the texture it writes.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glBindTexture(GL_TEXTURE_2D, pingTex_);
        glUniform2f(blurStep_, 0.f, radius / float(height_));
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    composite_.Use();
    glUniform1i(compositeTex_, 0);
    const Color& vc = settings.vignetteColor;
    glUniform4f(vignetteColor_, vc.r, vc.g, vc.b, vc.a);
    glUniform1f(vignette_, settings.vignette);
    glBindTexture(GL_TEXTURE_2D, colorTex_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glEnable(GL_BLEND);
}

}  // namespace veka
