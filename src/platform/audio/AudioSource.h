#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace veka {

class AudioClip;

/// Plays a clip (and one-shots) on its object: volume, pitch, loop, fades on the real clock.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool playOnAwake = false;
    bool mute = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    /// The listener's level for this kind of sound (0 to 1), heard on top of the volume and its fades.
    float gain() const { return gain_; }
    void SetGain(float g);
    float pitch() const { return pitch_; }
    void SetPitch(float p);
    bool loop() const { return loop_; }
    void SetLoop(bool l);
    /// Seconds into the clip; setting it while playing restarts there.
    float time() const;
    void SetTime(float seconds);
    /// Sets `clip` from `sounds/<path>` (none when missing).
    void SetClip(const std::string& path);

    void Play();
    void PlayDelayed(float seconds);
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `one` once over whatever this source plays, at `volumeScale` × volume.
    void PlayOneShot(const std::shared_ptr<AudioClip>& one, float volumeScale = 1.f);
    bool isPlaying() const;

    /// Volume to 0 … target over `seconds` of real time (starting playback), and back down (then stop).
    void FadeIn(float seconds, float target = -1.f);
    void FadeOut(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    float EffectiveVolume() const { return mute ? 0.f : volume_ * gain_; }
    /// The volume once the running fade is over (restored after a fade-out).
    float SettledVolume() const;
    uint64_t voice_ = 0;
    uint64_t oneShots_[4] = {0, 0, 0, 0};
    float volume_ = 1.f;
    float gain_ = 1.f;
    float pitch_ = 1.f;
    bool loop_ = false;
    bool paused_ = false;
    float startTime_ = 0.f;
    float delay_ = -1.f;
    float fadeRate_ = 0.f;
    float fadeTarget_ = 0.f;
    float restoreVolume_ = 1.f;
    bool stopAtFadeEnd_ = false;
};

}  // namespace veka
