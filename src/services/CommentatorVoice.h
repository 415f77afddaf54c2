#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/events/Event.h"
#include "platform/routines/Routine.h"

namespace veka {

class AudioSource;

/// The commentator's voice: the spoken line of a remark's term ("Resultat/BAD_jim", "Podium/Jim_Lose") in the
/// current language, the clip "voice/<language>/<term>" under the sound folder. Every line goes through
/// `Speak` or `SpeakOn`, under the sound switch.
class CommentatorVoice : public Component {
public:
    float volume = 1.f;
    /// Raised with the term of every line asked for, spoken or not (sound off, no clip in this language).
    Event<std::string> onSpeak;

    CommentatorVoice() { DisableFrameHooks(); }

    /// The effect path of `term`'s line in the current language.
    static std::string LinePath(const std::string& term);
    /// Says the line on a source of the audio manager's pool; none with sound off or without a clip.
    AudioSource* Speak(const std::string& term);
    /// Says the line on a screen's own voice source; none with sound off or without a clip.
    AudioSource* SpeakOn(const std::string& term, AudioSource& source);
    /// `Speak` after `seconds` of real time (the game may be paused meanwhile), unless the component goes first.
    void SpeakAfter(const std::string& term, float seconds);

private:
    Routine SayAfter(std::string term, float seconds);
};

}  // namespace veka
