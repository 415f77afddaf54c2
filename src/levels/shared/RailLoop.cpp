/*
 * Keeps one looping source from the audio manager: Run takes and locks it on the first start, then
 * plays or pauses that same one, and Stop unlocks it and lets go of it.
 */
#include "levels/shared/RailLoop.h"

#include "platform/audio/AudioSource.h"
#include "services/AudioManager.h"

namespace veka {

void RailLoop::Run(bool on, bool ending) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !AudioManager::IsOn()) return;
    if (on && ending) return;
    if (on) {
        if (!_source) {
            AudioSource* source = audio->Play(path, volume, true);
            if (!source) return;
            _source = Ref<AudioSource>(source);
            audio->LockAudioSource(source);
        }
        _source->Play();
        return;
    }
    if (_source) audio->Pause(path, _source.Get());
}

void RailLoop::Stop() {
    AudioManager* audio = AudioManager::Instance();
    // No IsOn test here, so a source locked earlier is released even with sound off.
    if (!audio || !_source) return;
    audio->Stop(path, _source.Get());
    audio->UnlockAudioSource(_source.Get());
    // The freed source goes back to the pool for other sounds.
    _source.Reset();
}

bool RailLoop::playing() const { return _source && _source->isPlaying(); }

}  // namespace veka
