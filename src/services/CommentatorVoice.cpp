/*
 * Turns a remark's term into a clip path for the current language and plays it on a pool source or
 * on one the caller gives. Both ways raise `onSpeak` first, then ask `Line` for the clip. A clip
 * in hand also means that an audio manager exists and sound is on.
 */
#include "services/CommentatorVoice.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Localization.h"
#include "services/AudioManager.h"

namespace veka {

namespace {
/// The line's clip under the audio manager's sound folder; none with sound off.
std::shared_ptr<AudioClip> Line(const std::string& term) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !AudioManager::IsOn()) return nullptr;
    return AudioClip::Load(audio->_rootSoundEffects + CommentatorVoice::LinePath(term));
}
}  // namespace

std::string CommentatorVoice::LinePath(const std::string& term) {
    return "voice/" + Localization::CurrentLanguage() + "/" + term;
}

AudioSource* CommentatorVoice::Speak(const std::string& term) {
    onSpeak.Invoke(term);
    // Tested before asking the pool, which would otherwise give up a source, perhaps cutting off
    // an effect, for a missing clip.
    if (!Line(term)) return nullptr;
    return AudioManager::Instance()->PlayVoice(LinePath(term), volume);
}

void CommentatorVoice::SpeakAfter(const std::string& term, float seconds) {
    if (seconds <= 0.f) Speak(term);
    else StartRoutine(SayAfter(term, seconds));
}

// `term` is taken by value, since the caller's string may be gone when the wait ends.
Routine CommentatorVoice::SayAfter(std::string term, float seconds) {
    co_await WaitRealSeconds(seconds);
    Speak(term);
}

AudioSource* CommentatorVoice::SpeakOn(const std::string& term, AudioSource& source) {
    onSpeak.Invoke(term);
    std::shared_ptr<AudioClip> clip = Line(term);
    if (!clip) return nullptr;
    source.SetLoop(false);
    source.clip = std::move(clip);
    source.SetVolume(volume);
    source.SetGain(AudioManager::Instance()->voiceGain());
    source.Play();
    return &source;
}

}  // namespace veka
