#pragma once
#include <string>
#include <vector>

#include "platform/core/PerEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

/// The game's sound: the on/off switch ("SoundGame"), the scene's ambiance with fades, and a pool of
/// sources for short effects and loops. The first live instance is the active one.
class AudioManager : public Component {
public:
    static AudioManager* Instance() { return instance_.value().Get(); }
    /// Sound switched on; shared by every scene.
    static inline PerEngine<bool> isOn{true};
    /// The stored switch has been read in this run.
    static inline PerEngine<bool> _prefLoaded{false};

    Ref<AudioSource> _ambianceSource;
    bool _playOnAwake = false;
    std::string _rootSoundEffects = "SoundEffects/";
    int _amountSoundEffectsInSameTime = 4;
    std::vector<Ref<AudioSource>> _poolSource;

    /// Adds `size` sources to the pool, each on a child object (scene builders call it before the manager wakes).
    void CreatePool(int size);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    static bool IsOn() { return isOn; }
    void ActiveSound(bool value);
    void ToggleSound() { ActiveSound(!isOn.value()); }
    void PlayAmbiance(float durationFade);
    void StopAmbiance(float durationFade);

    /// Plays an effect once; none with sound off or when no source can be taken.
    AudioSource* PlayOnShoot(const std::string& audioPath, float volume);
    /// Plays a spoken line once, at the voice level.
    AudioSource* PlayVoice(const std::string& audioPath, float volume);
    /// Reads the stored levels of effects, voice and music again and applies them to what plays.
    void ApplyVolumes();
    /// The player's level for spoken lines (0 to 1).
    float voiceGain() const { return voiceGain_; }
    AudioSource* Play(const std::string& audioPath, float volume, bool loop);
    void Pause(const std::string& audioPath, AudioSource* source);
    void Stop(const std::string& audioPath, AudioSource* source);
    void LockAudioSource(AudioSource* source);
    void UnlockAudioSource(AudioSource* source);

    /// Pool sources in order of last use, oldest first.
    const std::vector<Ref<AudioSource>>& queueSource() const { return _queueSource; }
    bool isLocked(const AudioSource* source) const;
    bool isFading() const { return fade_ != Fade::None; }

private:
    enum class Fade { None, In, Out };

    AudioSource* Launch(const std::string& audioPath, float volume, bool loop, float gain);
    AudioSource* TakeSource();
    void MoveToQueueEnd(AudioSource* source);
    void FadeIn(float duration);
    void FadeOut(float duration);
    bool AmbiancePlaying() const;

    static inline PerEngine<Ref<AudioManager>> instance_;
    std::vector<Ref<AudioSource>> _queueSource;
    std::vector<Ref<AudioSource>> _lockAudioSource;
    Fade fade_ = Fade::None;
    float fadeDuration_ = 1.f;
    float fadeVolume_ = 1.f;  // the target of a fade in, the volume to restore after a fade out
    // The player's levels, read when the manager wakes: effects, voice, music and ambience.
    float effectsGain_ = 1.f;
    float voiceGain_ = 1.f;
    float musicGain_ = 1.f;
};

}  // namespace veka
