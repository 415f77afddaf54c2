#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class AudioSource;

/// A projectile's flight and impact sounds, through the sound service (nothing while sound is off). Paths
/// are under "SoundEffects/".
class ProjectileAudio : public Component {
public:
    std::string pathLoopThrow;
    std::string pathImpactDefault;
    /// Volume of the flight sound.
    float volume = 1.f;

    ProjectileAudio() { DisableFrameHooks(); }

    /// Plays the flight sound and remembers it.
    void Throw();
    void Throw(const std::string& path);
    /// Plays an impact sound once at full volume, then stops the flight sound.
    void Hit();
    void Hit(const std::string& path);
    /// Stops the remembered flight sound and forgets it.
    void Stop();
    void Stop(const std::string& path);

    const std::string& currentLoopPath() const { return _currentLoopPath; }
    AudioSource* loopThrowSource() const;

private:
    static bool SoundOn();
    Ref<AudioSource> _loopThrowSource;
    std::string _currentLoopPath;
};

}  // namespace veka
