/*
 * Runs one main voice and four one-shot slots through the current AudioBackend, keeping only voice
 * ids and settings here. Volume, gain and loop are stored and also sent to a running main voice,
 * while pitch is read when a sound starts. Play replaces the main voice; Stop also ends the
 * one-shots, a pending delay and the fade. Delays and fades advance in Update, which calls Play or
 * Stop when they run out.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

namespace veka {

void AudioSource::SetGain(float g) {
    gain_ = std::clamp(g, 0.f, 1.f);
    if (voice_) AudioBackend::Current().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (voice_) AudioBackend::Current().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetPitch(float p) { pitch_ = p; }

void AudioSource::SetLoop(bool l) {
    loop_ = l;
    if (voice_) AudioBackend::Current().SetLoop(voice_, l);
}

float AudioSource::time() const { return voice_ ? AudioBackend::Current().Position(voice_) : startTime_; }

void AudioSource::SetTime(float seconds) {
    // Play uses this value once and sets it back to 0, so a position set while stopped serves the
    // next start only.
    startTime_ = std::max(0.f, seconds);
    if (voice_ && isPlaying()) Play();
}

void AudioSource::SetClip(const std::string& path) { clip = AudioClip::Load(path); }

void AudioSource::Play() {
    auto& backend = AudioBackend::Current();
    if (voice_) backend.Stop(voice_);
    voice_ = 0;
    paused_ = false;
    delay_ = -1.f;
    // The old voice and any delay are already cleared, so playing without a clip leaves the source
    // stopped.
    if (!clip) return;
    voice_ = backend.Play(clip, EffectiveVolume(), pitch_, loop_, std::min(startTime_, clip->length));
    startTime_ = 0.f;
}

void AudioSource::PlayDelayed(float seconds) {
    Stop();
    delay_ = std::max(0.f, seconds);
}

void AudioSource::Stop() {
    auto& backend = AudioBackend::Current();
    if (voice_) backend.Stop(voice_);
    voice_ = 0;
    for (auto& v : oneShots_) {
        if (v) backend.Stop(v);
        v = 0;
    }
    paused_ = false;
    delay_ = -1.f;
    fadeRate_ = 0.f;
}

void AudioSource::Pause() {
    if (!voice_) return;
    AudioBackend::Current().SetPaused(voice_, true);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!voice_ || !paused_) return;
    AudioBackend::Current().SetPaused(voice_, false);
    paused_ = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& one, float volumeScale) {
    if (!one) return;
    auto& backend = AudioBackend::Current();
    // Reuse a finished slot, else cut the oldest.
    size_t slot = 0;
    for (size_t i = 0; i < 4; ++i)
        if (!oneShots_[i] || !backend.IsPlaying(oneShots_[i])) {
            slot = i;
            break;
        }
    if (oneShots_[slot]) backend.Stop(oneShots_[slot]);
    oneShots_[slot] = backend.Play(one, EffectiveVolume() * std::clamp(volumeScale, 0.f, 1.f), pitch_, false, 0.f);
}

bool AudioSource::isPlaying() const {
    auto& backend = AudioBackend::Current();
    if (voice_ && backend.IsPlaying(voice_)) return true;
    // A pending delayed start counts as playing.
    return delay_ >= 0.f;
}

float AudioSource::SettledVolume() const {
    if (fadeRate_ <= 0.f) return volume_;
    return stopAtFadeEnd_ ? restoreVolume_ : fadeTarget_;
}

void AudioSource::FadeIn(float seconds, float target) {
    // A fade cut short by another aims at the volume the source had before, not where the first one stood.
    float goal = target >= 0 ? std::clamp(target, 0.f, 1.f) : SettledVolume();
    if (!isPlaying()) {
        // Silence is set before Play so that the new voice starts at 0 and not at the old volume.
        SetVolume(0.f);
        Play();
    }
    fadeTarget_ = goal;
    stopAtFadeEnd_ = false;
    // The rate covers the way from 0 to the goal: 0.5 over 2 seconds gives 0.25 per second. The
    // floor of 0.001 keeps it above zero, because Update takes a zero rate to mean no fade.
    fadeRate_ = seconds > 0 ? std::max(0.001f, goal) / seconds : 1e9f;
}

void AudioSource::FadeOut(float seconds) {
    // Must come first, since SettledVolume reads the fade fields that the next lines overwrite.
    restoreVolume_ = SettledVolume();
    fadeTarget_ = 0.f;
    stopAtFadeEnd_ = true;
    fadeRate_ = seconds > 0 ? std::max(0.001f, volume_) / seconds : 1e9f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Update() {
    const float dt = Time::unscaledDeltaTime;
    if (delay_ >= 0.f) {
        // The delay counts scaled time, unlike the fades below.
        delay_ -= Time::deltaTime;
        if (delay_ < 0.f) Play();
    }
    if (fadeRate_ > 0.f) {
        float v = volume_ < fadeTarget_ ? std::min(fadeTarget_, volume_ + fadeRate_ * dt)
                                        : std::max(fadeTarget_, volume_ - fadeRate_ * dt);
        SetVolume(v);
        // The clamping returns the target itself on arrival, so the exact comparison holds.
        if (v == fadeTarget_) {
            fadeRate_ = 0.f;
            if (stopAtFadeEnd_) {
                // Stop drops the voice first, so restoring the volume for the next Play is not
                // heard.
                Stop();
                SetVolume(restoreVolume_);
            }
        }
    }
}

}  // namespace veka
