/*
 * Steps a sprite renderer through a list of frames on a ticker of its own. Update feeds the chosen
 * clock's time to the ticker, whose callback, _FixedUpdate, shows the frame at _index and moves
 * on. Play and Stop only set the shared play flag and index, so the ticker keeps being fed while
 * nothing plays.
 */
#include "effects/SpriteAnimation.h"

#include "effects/SpriteSheet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace veka {

void SpriteAnimation::SetSheet(const SpriteSheet& sheet) {
    sprites = sheet.frames;
    _frameRate = sheet.fps;
}

void SpriteAnimation::Awake() {
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
    if (playOn == StartMode::AWAKE) Play();
    // The tick length is worked out once, here: 24 frames per second gives about 0.042 s. A later
    // change of _frameRate has no effect on it.
    _CustomFixedUpdate = CustomFixedUpdate(_frameRate > 0.f ? 1.f / _frameRate : 0.f, [this] { _FixedUpdate(); });
}

void SpriteAnimation::OnEnable() {
    if (playOn == StartMode::ENABLE) Play();
}

void SpriteAnimation::Start() {
    if (playOn == StartMode::START) Play();
}

void SpriteAnimation::Update() {
    _CustomFixedUpdate.Update(updateMode == UpdateMode::UNSCALETIME ? Time::unscaledDeltaTime : Time::deltaTime);
}

void SpriteAnimation::Show(const std::shared_ptr<Sprite>& sprite) {
    if (spriteRenderer) spriteRenderer->sprite = sprite;
}

void SpriteAnimation::Play() {
    if (spriteRenderer) _defautSprite = spriteRenderer->sprite;
    gameObject()->SetActive(true);
    play = true;
    _index = 0;
    if (!sprites.empty() && sprites[0]) Show(sprites[0]);
    OnStart.Invoke();
}

void SpriteAnimation::_FixedUpdate() {
    if (sprites.empty() || !play) return;
    // Tested before showing, so the last frame keeps its full tick. With 3 frames, ticks show 0,
    // 1, 2 and the fourth wraps or stops.
    if (_index >= int(sprites.size())) {
        if (!Loop) {
            Stop();
            return;
        }
        _index = 0;
    }
    // A null frame leaves the previous picture up but still uses its tick.
    if (const auto& frame = sprites[size_t(_index)]) Show(frame);
    ++_index;
}

void SpriteAnimation::Stop() {
    play = false;
    _index = 0;
    OnStop.Invoke();
    if (HideOnStop) gameObject()->SetActive(false);
}

void SpriteAnimation::PlayAtPosition(const Vector3& position) {
    transform()->SetPosition(position);
    Play();
}

void SpriteAnimation::PlayAtPosition(const Transform& target) { PlayAtPosition(target.position()); }

void SpriteAnimation::ResetDefault() {
    Stop();
    Show(_defautSprite);
}

}  // namespace veka
