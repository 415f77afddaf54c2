/*
 * Sums up to eight independent noise shakes into one camera offset per frame. ShakeOnce fills a
 * slot, LateUpdate advances the fade and noise position of each active slot, and Apply hands the
 * total to the Camera on the same object. The offset is set afresh each time, never accumulated,
 * so a frame without active shakes puts the camera back at rest.
 */
#include "platform/services/CameraShake.h"

#include <glm/gtc/noise.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace veka {

CameraShake* CameraShake::Instance() {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    if (auto* s = cam->GetComponent<CameraShake>()) return s;
    return cam->gameObject()->AddComponent<CameraShake>();
}

void CameraShake::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    if (!std::isfinite(magnitude) || !std::isfinite(roughness)) return;
    Shake* slot = nullptr;
    for (Shake& s : shakes_)
        if (!s.active) {
            slot = &s;
            break;
        }
    if (!slot)
        slot = &*std::min_element(shakes_.begin(), shakes_.end(), [](const Shake& a, const Shake& b) {
            // Strength is the current one: magnitude 4 at fade 0.25 counts 1 and gives way before
            // magnitude 2 at full fade. A shake that has just begun fading in counts 0.
            return a.magnitude * a.fade < b.magnitude * b.fade;
        });
    Shake s;
    s.magnitude = magnitude;
    s.roughness = std::max(roughness, 0.f);
    s.fadeIn = std::max(fadeInTime, 0.f);
    s.fadeOut = std::max(fadeOutTime, 0.f);
    // Distinct, repeatable noise tracks per shake.
    nextSeed_ += 17.31f;
    s.seed = nextSeed_;
    s.tick = s.seed;
    // Without a fade-in the shake starts at full strength and begins fading out at the next
    // update.
    s.fade = s.fadeIn > 0.f ? 0.f : 1.f;
    s.fadingIn = s.fadeIn > 0.f;
    s.active = true;
    *slot = s;
}

int CameraShake::activeShakes() const {
    return int(std::count_if(shakes_.begin(), shakes_.end(), [](const Shake& s) { return s.active; }));
}

void CameraShake::StopAll() {
    for (Shake& s : shakes_) s.active = false;
    Apply(Vector3(0), Vector3(0));
}

void CameraShake::LateUpdate() {
    const float dt = Time::deltaTime;
    Vector3 position(0), degrees(0);
    for (Shake& s : shakes_) {
        if (!s.active) continue;
        if (s.fadingIn) {
            // With fadeIn 0.5 and dt 0.1 the fade grows by 0.2 a frame. There is no hold at 1: the
            // following update starts the fade-out.
            s.fade = s.fadeIn > 0.f ? s.fade + dt / s.fadeIn : 1.f;
            if (s.fade >= 1.f) s.fade = 1.f, s.fadingIn = false;
        } else {
            // A zero fadeOut ends the shake here, which also avoids dividing by zero.
            s.fade = s.fadeOut > 0.f ? s.fade - dt / s.fadeOut : 0.f;
            if (s.fade <= 0.f) {
                s.active = false;
                continue;
            }
        }
        // Roughness is the speed along the noise; at 0 the shake is a fixed offset that only
        // fades.
        s.tick += dt * s.roughness;
        const float amplitude = s.magnitude * s.fade;
        const Vector3 noisePos(glm::perlin(Vector2(s.tick, s.seed + 0.5f)), glm::perlin(Vector2(s.seed + 3.3f, s.tick)),
                               glm::perlin(Vector2(s.tick + 7.7f, s.seed + 11.1f)));
        const Vector3 noiseRot(glm::perlin(Vector2(s.seed + 13.7f, s.tick + 0.3f)),
                               glm::perlin(Vector2(s.tick + 19.1f, s.seed + 5.9f)),
                               glm::perlin(Vector2(s.seed + 23.3f, s.tick + 2.9f)));
        position += noisePos * amplitude * positionInfluence;
        degrees += noiseRot * amplitude * rotationInfluence;
    }
    Apply(position, degrees);
}

// Only the camera's offset is cleared. The shakes stay active, and later LateUpdate calls carry on
// from where they stood.
void CameraShake::OnDisable() { Apply(Vector3(0), Vector3(0)); }

void CameraShake::Apply(const Vector3& position, const Vector3& degrees) {
    if (Camera* cam = GetComponent<Camera>()) cam->SetShakeOffset(position, math::Euler(degrees));
}

}  // namespace veka
