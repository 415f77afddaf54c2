/*
 * Chooses the picture by rank: fallen for good, then the hit flash while its time lasts, then the
 * walk.
 */
#include "levels/pirate/PirateLook.h"

#include "levels/pirate/GridMovement.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace veka {

void PirateLook::Show(const std::shared_ptr<Sprite>& sprite) {
    SpriteRenderer* r = renderer.Get();
    if (r && sprite && r->sprite != sprite) r->sprite = sprite;
}

void PirateLook::Fall() {
    fallen_ = true;
    Show(fall);
}

void PirateLook::Update() {
    if (fallen_) return;
    if (hitLeft_ > 0.f) {
        hitLeft_ -= Time::deltaTime;
        Show(hit);
        return;
    }
    const GridMovement* m = movement.Get();
    if (!m || walk.empty()) return;
    if (SpriteRenderer* r = renderer.Get()) r->flipX = !m->_positiveDirection;
    if (!m->Walking()) return;
    walked_ += Time::deltaTime;
    // The clock runs only while walking, so the cycle resumes where it paused. At 6 frames a
    // second, 1.1 s gives frame 6, which is picture 2 of a walk of four.
    const size_t frame = size_t(walked_ * walkFps) % walk.size();
    Show(walk[frame]);
}

}  // namespace veka
