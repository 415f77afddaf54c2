/*
 * Plays flight and impact sounds through AudioManager, remembering the flight source and path so
 * that Stop can end that sound. Every request returns early while sound is off or the manager is
 * absent.
 */
#include "throwing/ProjectileAudio.h"

#include "platform/audio/AudioSource.h"
#include "services/AudioManager.h"

namespace veka {

bool ProjectileAudio::SoundOn() { return AudioManager::Instance() && AudioManager::IsOn(); }

AudioSource* ProjectileAudio::loopThrowSource() const { return _loopThrowSource.Get(); }

void ProjectileAudio::Throw() { Throw(pathLoopThrow); }

void ProjectileAudio::Throw(const std::string& path) {
    if (!SoundOn()) return;
    _loopThrowSource = Ref<AudioSource>(AudioManager::Instance()->Play(path, volume, false));
    _currentLoopPath.assign(path);  // keeps its buffer from throw to throw
}

void ProjectileAudio::Hit() { Hit(pathImpactDefault); }

void ProjectileAudio::Hit(const std::string& path) {
    if (!SoundOn()) return;
    AudioManager::Instance()->PlayOnShoot(path, 1.f);
    Stop();
}

void ProjectileAudio::Stop() { Stop(_currentLoopPath); }

void ProjectileAudio::Stop(const std::string& path) {
    if (!SoundOn()) return;
    // The path may be a reference to _currentLoopPath itself, so it must be used before that
    // string is cleared.
    AudioManager::Instance()->Stop(path, _loopThrowSource.Get());
    _loopThrowSource.Reset();
    _currentLoopPath.clear();
}

}  // namespace veka
