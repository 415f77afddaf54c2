#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "common/TournamentTypes.h"

namespace veka {

class Animator;
class AudioSource;
class Button;
class CommentatorVoice;
class GameObject;
class Image;
class PlayableDirector;
class Text;

/// The podium that closes a game: the final order staged by a timeline, the win or lose ending with its
/// music and commentary, the hints, and the way out — the winner's ending video or the credits — which
/// clears the finished game's save slot.
class PodiumManager : public Component {
public:
    /// A line of the podium that reads "Podium/" + its win or lose term.
    class EndingCommentary {
    public:
        enum class Ending { WIN = 0, LOSE = 1 };
        Ref<Text> _textComponent;
        std::string _winCommentary;
        std::string _loseCommentary;
        void UpdateText(Ending ending) const;
    };
    using Ending = EndingCommentary::Ending;

    Ref<PlayableDirector> _playableDirector;
    /// Timeline tracks left silent when a bot wins.
    std::vector<std::string> _tracksNameToHideOnLose;
    EndingCommentary _titleCommentary;
    EndingCommentary _JimCommentary;
    Ref<Text> _namePlayerText;
    /// The places, first place first.
    std::vector<Ref<Image>> _podiumPictures;
    Ref<Animator> _touchButtonAnimation;
    Ref<Animator> _touchButtonShareAnimation;
    Ref<Animator> _touchScreenAnimation;
    float _secondAfterCanSkipTouch = 10.f;
    float _secondAfterHelpTouch = 10.f;
    bool _seeHelpTouch = false;
    Ref<Button> shareButton;
    Ref<Button> movieButton;
    /// Hidden from the shared picture.
    Ref<GameObject> jimmyGroup;
    /// Hidden when a bot wins.
    Ref<GameObject> starsGroup;
    Ref<AudioSource> WinAudioSource;
    Ref<AudioSource> LoseAudioSource;
    Ref<AudioSource> JimmyAudioSource;
    /// Says the commentator's line on `JimmyAudioSource`, in the current language.
    Ref<CommentatorVoice> voice;
    Ending _endingType = Ending::LOSE;

    /// Under each place: the participant's name and total; and the rest of the order below the podium.
    std::vector<Ref<Text>> _placeNames;
    std::vector<Ref<Text>> _placeScores;
    Ref<Text> _othersText;
    /// Seconds before the win music, the lose music and the commentator's voice.
    float _winMusicDelay = 0.7f;
    float _loseMusicDelay = 0.7f;
    float _voiceDelay = 2.6f;
    /// Appended to the shared podium message.
    std::string webAddress;

    void Start() override;
    /// A touch after the skip delay leaves (a bot won) or shows the hints (a human won).
    void Update() override;

    bool CanNextTouch() const { return _canNextTouch; }
    /// True also starts the hint timer.
    void CanNextTouch(bool value);
    Ending endingType() const { return _endingType; }

    void WinDisplay();
    void LoseDisplay();
    /// After `seconds`, plays `source` when sound is on.
    void PlayMusic(AudioSource* source, float seconds);
    /// After `seconds`, the commentator says the line of `term` when sound is on.
    void PlayVoice(const std::string& term, float seconds);
    int FindTrack(const std::string& trackName) const;
    void Mute(const std::string& trackName);
    void DisplayHelpTouch();
    /// The movie control: the winner's ending video.
    void RunEndVideo();
    /// A touch after a bot's win: the credits.
    void RunGenericLevel();
    /// The share control: a picture of the podium with the winner's total, without the commentator and hints.
    void SharePodium();

private:
    void ShowPlaces();
    void Leave(Level level);
    bool _canNextTouch = false;
    bool _leaving = false;
};

}  // namespace veka
