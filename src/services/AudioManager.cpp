/*
 * Plays the scene's ambiance and short sounds under one on/off switch that managers share. A
 * request goes through `Launch`, which takes a pool source, sets its loop, gain, clip and volume,
 * then starts it. The ambiance has its own source, whose volume `LateUpdate` moves a step per
 * frame while a fade runs. Volume belongs to the sound and gain to the player's settings, so
 * changing one leaves the other alone.
 */
#include "services/AudioManager.h"

#include <algorithm>
#include <filesystem>

#include "common/AccessibilitySettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"

namespace veka {

namespace {
constexpr const char* kSoundPreference = "SoundGame";

bool Contains(const std::vector<Ref<AudioSource>>& list, const AudioSource* source) {
    return std::any_of(list.begin(), list.end(), [source](const Ref<AudioSource>& r) { return r.Get() == source; });
}
}  // namespace

void AudioManager::Awake() {
    // A second manager removes itself and leaves the first one's state alone; `Start` tests the
    // instance again so that a duplicate cannot begin its ambiance.
    if (AudioManager* other = instance_.value().Get(); other && other != this) {
        Destroy(this);
        return;
    }
    instance_ = Ref<AudioManager>(this);
    // Once the stored switch has been read, later managers keep the value in memory.
    if (!_prefLoaded && Preferences::HasKey(kSoundPreference)) {
        isOn = Preferences::GetInt(kSoundPreference) == 1;
        _prefLoaded = true;
    }
    if (!isOn && _ambianceSource) _ambianceSource->Stop();
    ApplyVolumes();
    // Built once so that choosing a source never allocates.
    _queueSource.clear();
    _queueSource.reserve(_poolSource.size() + 1);
    _lockAudioSource.reserve(_poolSource.size() + 1);
}

void AudioManager::CreatePool(int size) {
    for (int i = 0; i < size; ++i) {
        GameObject* go = GameObject::Create("Source" + std::to_string(_poolSource.size()), transform());
        _poolSource.push_back(Ref<AudioSource>(go->AddComponent<AudioSource>()));
    }
    _queueSource.reserve(_poolSource.size() + 1);
    _lockAudioSource.reserve(_poolSource.size() + 1);
}

void AudioManager::Start() {
    if (instance_.value().Get() != this) return;
    if (_playOnAwake && isOn && _ambianceSource) FadeIn(1.f);
}

void AudioManager::ActiveSound(bool value) {
    isOn = value;
    _prefLoaded = true;
    Preferences::SetInt(kSoundPreference, value ? 1 : 0);
    Preferences::Save();
    if (value) PlayAmbiance(1.f);
    else StopAmbiance(1.f);
}

bool AudioManager::AmbiancePlaying() const {
    // A track on its way out counts as stopped, so that switching back on brings it in again.
    return _ambianceSource && _ambianceSource->isPlaying() && fade_ != Fade::Out;
}

void AudioManager::PlayAmbiance(float durationFade) {
    if (_ambianceSource && isOn && !AmbiancePlaying()) FadeIn(durationFade);
}

void AudioManager::StopAmbiance(float durationFade) {
    // During a fade out this does nothing, so the first request's duration stands.
    if (AmbiancePlaying()) FadeOut(durationFade);
}

void AudioManager::FadeIn(float duration) {
    AudioSource* source = _ambianceSource.Get();
    if (!source) return;
    // A fade already running knows the track's real volume; the current one is only part of it.
    const float target = fade_ == Fade::None ? source->volume() : fadeVolume_;
    const bool wasFadingOut = fade_ == Fade::Out;
    if (!source->isPlaying()) source->Play();
    fadeVolume_ = target;
    fadeDuration_ = duration;
    // A fade out caught halfway carries on upwards from where it is. With a real volume of 0.8
    // caught at 0.4, the target is still 0.8 and the rise takes half of `duration`.
    if (!wasFadingOut) source->SetVolume(0.f);
    fade_ = Fade::In;
    // Finished here because `LateUpdate` divides by the duration; a running fade must have one
    // above zero.
    if (duration <= 0.f) {
        source->SetVolume(target);
        fade_ = Fade::None;
    }
}

void AudioManager::FadeOut(float duration) {
    AudioSource* source = _ambianceSource.Get();
    if (!source) return;
    fadeVolume_ = fade_ == Fade::None ? source->volume() : fadeVolume_;
    fadeDuration_ = duration;
    fade_ = Fade::Out;
    if (duration <= 0.f) {
        source->Stop();
        // The stopped source gets its real volume back, since the next fade in reads its target
        // from there.
        source->SetVolume(fadeVolume_);
        fade_ = Fade::None;
    }
}

void AudioManager::LateUpdate() {
    if (fade_ == Fade::None) return;
    AudioSource* source = _ambianceSource.Get();
    if (!source) {
        fade_ = Fade::None;
        return;
    }
    // Real time: the ambiance goes on fading while the game is paused.
    const float step = fadeVolume_ * Time::unscaledDeltaTime / fadeDuration_;
    // The step is the same in both directions: a volume of 0.8, a fade of 2 seconds and a frame of
    // 0.1 give 0.04, so a full fade takes 20 frames.
    if (fade_ == Fade::In) {
        source->SetVolume(source->volume() + step);
        if (source->volume() >= fadeVolume_) {
            source->SetVolume(fadeVolume_);
            fade_ = Fade::None;
        }
    } else {
        source->SetVolume(source->volume() - step);
        if (source->volume() <= 0.f) {
            source->Stop();
            source->SetVolume(fadeVolume_);
            fade_ = Fade::None;
        }
    }
}

AudioSource* AudioManager::PlayOnShoot(const std::string& audioPath, float volume) {
    return Launch(audioPath, volume, false, effectsGain_);
}

AudioSource* AudioManager::PlayVoice(const std::string& audioPath, float volume) {
    return Launch(audioPath, volume, false, voiceGain_);
}

void AudioManager::ApplyVolumes() {
    using A = AccessibilitySettings;
    effectsGain_ = float(A::volume(A::Channel::Effects)) / 100.f;
    voiceGain_ = float(A::volume(A::Channel::Voice)) / 100.f;
    musicGain_ = float(A::volume(A::Channel::Music)) / 100.f;
    if (AudioSource* ambiance = _ambianceSource.Get()) ambiance->SetGain(musicGain_);
    // A loop goes on at the music level, the rest at the effects level, until the source is taken again.
    for (const Ref<AudioSource>& ref : _poolSource)
        if (AudioSource* source = ref.Get()) source->SetGain(source->loop() ? musicGain_ : effectsGain_);
}

AudioSource* AudioManager::Play(const std::string& audioPath, float volume, bool loop) {
    AudioSource* source = Launch(audioPath, volume, loop, loop ? musicGain_ : effectsGain_);
    if (source) Log::Trace(_rootSoundEffects + audioPath + " " + source->name());
    return source;
}

AudioSource* AudioManager::Launch(const std::string& audioPath, float volume, bool loop, float gain) {
    if (!isOn) return nullptr;
    AudioSource* source = TakeSource();
    if (!source) return nullptr;
    source->SetLoop(loop);
    source->SetGain(gain);
    source->clip = AudioClip::Load(_rootSoundEffects + audioPath);
    source->SetVolume(volume);
    // Without a clip the source is stopped, as it may still be playing its previous sound. It is
    // returned all the same, so a non-null result does not prove that anything plays.
    if (source->clip) source->Play();
    else source->Stop();
    return source;
}

// Looks for an idle, unlocked source among the first `_amountSoundEffectsInSameTime` of the pool.
// With 6 sources and a limit of 4, sources 0 to 3 are tried; if none is free, source 4, when
// unlocked, triggers the reuse of the least recently taken one. In a pool no larger than the
// limit, the last source does so.
AudioSource* AudioManager::TakeSource() {
    // A negative limit would become a huge `size_t`, so it counts as 0.
    const size_t amount = size_t(std::max(_amountSoundEffectsInSameTime, 0));
    for (size_t i = 0; i < _poolSource.size(); ++i) {
        AudioSource* source = _poolSource[i].Get();
        if (!source || isLocked(source)) continue;
        if (i < amount && !source->isPlaying()) {
            MoveToQueueEnd(source);
            return source;
        }
        if (i >= amount || i + 1 == _poolSource.size()) {
            // Cuts off the effect started longest ago.
            AudioSource* oldest = nullptr;
            for (const Ref<AudioSource>& queued : _queueSource)
                if (queued && !isLocked(queued.Get())) {
                    oldest = queued.Get();
                    break;
                }
            // The queue lists only sources taken before, so it may offer none; the current one is
            // known to be unlocked.
            if (!oldest) oldest = source;
            MoveToQueueEnd(oldest);
            return oldest;
        }
    }
    return nullptr;
}

void AudioManager::MoveToQueueEnd(AudioSource* source) {
    // Removing first keeps one entry per source and the oldest at the front; dead references go
    // too.
    std::erase_if(_queueSource, [source](const Ref<AudioSource>& r) { return !r || r.Get() == source; });
    _queueSource.push_back(Ref<AudioSource>(source));
}

bool AudioManager::isLocked(const AudioSource* source) const { return Contains(_lockAudioSource, source); }

void AudioManager::LockAudioSource(AudioSource* source) {
    // Locks are not counted: however often a source is locked, one unlock frees it.
    if (!source || isLocked(source)) return;
    _lockAudioSource.push_back(Ref<AudioSource>(source));
}

void AudioManager::UnlockAudioSource(AudioSource* source) {
    std::erase_if(_lockAudioSource, [source](const Ref<AudioSource>& r) { return !r || r.Get() == source; });
}

namespace {
// Folder and extension are dropped: "Voices/hit.ogg" gives "hit".
std::string FileStem(const std::string& path) { return std::filesystem::path(path).stem().string(); }
}  // namespace

void AudioManager::Pause(const std::string& audioPath, AudioSource* source) {
    if (!source || !source->clip) return;
    const std::string stem = FileStem(audioPath);
    Log::Trace(source->clip->name + " " + stem);
    // The pool may have given this source to another sound since the caller got it, so only a
    // matching clip name is paused.
    if (source->clip->name == stem) source->Pause();
}

void AudioManager::Stop(const std::string& audioPath, AudioSource* source) {
    if (!source || !source->clip) return;
    const std::string stem = FileStem(audioPath);
    Log::Trace(source->clip->name + " " + stem);
    if (source->clip->name == stem) {
        source->SetLoop(false);
        source->Stop();
    }
}

}  // namespace veka
