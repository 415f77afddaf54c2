#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class AudioSource;

/// A list of effect paths (under the sound folder) attached to a scene object.
class SoundEffects : public Component {
public:
    std::vector<std::string> audioPath;
    float volume = 1.f;
    /// The sources playing remembered effects, by index.
    std::map<int, Ref<AudioSource>> current_sources;

    SoundEffects() { DisableFrameHooks(); }

    /// Plays `path` once at `volume`; nothing without an audio manager or with sound off.
    static void PlayEffect(const std::string& path, float volume);

    void PlaySoundEffect(int idSound);
    void Play(int idSound);
    void PlayLoop(int idSound);
    void Stop(int idSound);

private:
    bool Playable(int idSound) const;
};

}  // namespace veka
