#include "services/SoundEffects.h"

#include "platform/audio/AudioSource.h"
#include "services/AudioManager.h"

namespace veka {

void SoundEffects::PlayEffect(const std::string& path, float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOnShoot(path, volume);
}

bool SoundEffects::Playable(int idSound) const {
    return AudioManager::Instance() && AudioManager::isOn && idSound >= 0 && size_t(idSound) < audioPath.size();
}

void SoundEffects::PlaySoundEffect(int idSound) {
    if (Playable(idSound)) AudioManager::Instance()->PlayOnShoot(audioPath[size_t(idSound)], volume);
}

void SoundEffects::Play(int idSound) {
    if (!Playable(idSound)) return;
    AudioSource* source = AudioManager::Instance()->PlayOnShoot(audioPath[size_t(idSound)], volume);
    if (source) current_sources.try_emplace(idSound, Ref<AudioSource>(source));
}

void SoundEffects::PlayLoop(int idSound) {
    if (!Playable(idSound)) return;
    AudioSource* source = AudioManager::Instance()->Play(audioPath[size_t(idSound)], volume, true);
    // The latest loop is the one a later `Stop` must reach.
    if (source) current_sources.insert_or_assign(idSound, Ref<AudioSource>(source));
}

void SoundEffects::Stop(int idSound) {
    // Stopping works with sound off too, so that a loop started before the switch does not go on.
    auto it = current_sources.find(idSound);
    if (it == current_sources.end()) return;
    if (AudioSource* source = it->second.Get()) {
        source->SetLoop(false);
        source->Stop();
    }
    current_sources.erase(it);
}

}  // namespace veka
