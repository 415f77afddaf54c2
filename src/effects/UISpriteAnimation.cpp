/*
 * Plays a list of frames on an interface image in either direction. Play and ReversePlay both go
 * through Begin, which sets the tick length, the direction and the first index; after that, Update
 * feeds the ticker and _FixedUpdate shows a frame and steps _index.
 */
#include "effects/UISpriteAnimation.h"

#include "effects/SpriteSheet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace veka {

void UISpriteAnimation::SetSheet(const SpriteSheet& sheet) {
    sprites = sheet.frames;
    _frameRate = sheet.fps;
}

void UISpriteAnimation::Awake() {
    if (!image) image = GetComponent<Image>();
    _CustomFixedUpdate._FixedUpdate = [this] { _FixedUpdate(); };
    if (playOn == StartMode::AWAKE) Play();
}

void UISpriteAnimation::OnEnable() {
    if (playOn == StartMode::ENABLE) Play();
}

void UISpriteAnimation::Start() {
    if (playOn == StartMode::START) Play();
}

void UISpriteAnimation::Update() {
    // The ticker gets its interval in Begin, so no time is fed to it until then.
    if (!_fed) return;
    _CustomFixedUpdate.Update(updateMode == UpdateMode::UNSCALETIME ? Time::unscaledDeltaTime : Time::deltaTime);
}

void UISpriteAnimation::Show(const std::shared_ptr<Sprite>& sprite) {
    if (!image) return;
    image->overrideSprite = sprite;
    // An empty frame shows the image without a picture.
    if (!sprite) image->sprite.clear();
}

void UISpriteAnimation::Begin(int firstFrame, bool reverse) {
    _CustomFixedUpdate.Reset(_frameRate > 0.f ? 1.f / _frameRate : 0.f);
    _fed = true;
    _reverse = reverse;
    gameObject()->SetActive(true);
    play = true;
    _index = firstFrame;
    // The index is not advanced here, so the first tick shows this same frame again.
    if (!sprites.empty()) Show(sprites[size_t(_index)]);
    OnStart.Invoke();
}

void UISpriteAnimation::Play() { Begin(0, false); }

void UISpriteAnimation::ReversePlay() { Begin(sprites.empty() ? 0 : int(sprites.size()) - 1, true); }

void UISpriteAnimation::_FixedUpdate() {
    if (sprites.empty() || !play) return;
    const int last = int(sprites.size()) - 1;
    // Both ends are tested because a reverse run leaves the list at -1. With 3 frames it shows 2,
    // 1, 0, then wraps to 2 or stops.
    if (_index > last || _index < 0) {
        if (!Loop) {
            Stop();
            return;
        }
        _index = _reverse ? last : 0;
    }
    Show(sprites[size_t(_index)]);
    _index += _reverse ? -1 : 1;
}

void UISpriteAnimation::Stop() {
    play = false;
    _index = 0;
    if (hideOnStop) gameObject()->SetActive(false);
    // Raised after the object is hidden, so a listener that shows it again is not undone.
    OnStop.Invoke();
}

}  // namespace veka
