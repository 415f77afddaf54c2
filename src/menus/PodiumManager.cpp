/*
 * Runs the podium at the end of a game. Start fills in the places, decides between the win and
 * lose endings by whether a bot came first, plays the timeline and schedules music and voice.
 * After a delay taps are accepted: on a lose ending a tap leaves for the credits, on a win it
 * reveals the hints, and the movie button leads to the ending video. Both exits pass through
 * Leave, which clears the saved game once and loads the next level. Delayed calls and button
 * listeners hold a Ref and test it before acting.
 */
#include "menus/PodiumManager.h"

#include <exception>

#include "common/KeyBindings.h"
#include "persistence/SaveManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/LevelManager.h"
#include "services/AudioManager.h"
#include "services/CommentatorVoice.h"
#include "services/SharingServiceManager.h"
#include "tournament/GameManager.h"
#include "tournament/Player.h"

namespace veka {

namespace {

// True on the release of the left mouse button or the Back key, or when a touch ends. Reacting to
// the release makes one press count once, however long it is held.
bool Tapped() {
    if (Input::GetMouseButtonUp(0) || Input::GetKeyUp(KeyBindings::Key(KeyBindings::Action::Back))) return true;
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Ended) return true;
    return false;
}

// The object is activated before the trigger is set, so that the animator is active when it
// receives it.
void Appear(const Ref<Animator>& hint) {
    if (!hint) return;
    hint->gameObject()->SetActive(true);
    hint->SetTrigger("Appear");
}

void StopIfPlaying(const Ref<AudioSource>& source) {
    if (source && source->isPlaying()) source->Stop();
}

}  // namespace

// With a win commentary "Champion", the label gets the term "Podium/Champion". The term is set
// rather than plain text, so the line follows the language.
void PodiumManager::EndingCommentary::UpdateText(Ending ending) const {
    if (Text* text = _textComponent.Get()) text->SetTerm("Podium/" + (ending == Ending::WIN ? _winCommentary : _loseCommentary));
}

void PodiumManager::Start() {
    try {
        ShowPlaces();
        GameManager* gm = GameManager::Instance();
        const auto sorted = gm ? gm->GetPlayerListSort() : GameManager::PlayerList();
        // An empty order counts as a bot's win, and testing it first keeps front() from being
        // called on an empty list.
        const bool botWins = sorted.empty() || sorted.front()->Type() == PlayerType::BOT;
        // Both buttons must be present; if one is missing, the other is neither wired nor
        // disabled.
        if (shareButton && movieButton) {
            if (botWins) {
                shareButton->SetInteractable(false);
                movieButton->SetInteractable(false);
            } else {
                Ref<PodiumManager> self(this);
                shareButton->onClick.AddListener([self] {
                    if (self) self->SharePodium();
                });
                movieButton->onClick.AddListener([self] {
                    if (self) self->RunEndVideo();
                });
            }
        }
        // The graph must be built before LoseDisplay, because Mute skips a director that is not
        // built. Play follows the display choice, so muted tracks are unbound before the timeline
        // starts.
        if (PlayableDirector* director = _playableDirector.Get()) director->RebuildGraph();
        if (Text* name = _namePlayerText.Get()) name->text = sorted.empty() ? std::string() : sorted.front()->GetName();
        try {
            botWins ? LoseDisplay() : WinDisplay();
            if (PlayableDirector* director = _playableDirector.Get()) director->Play();
        } catch (const std::exception& e) {
            // A failure here is logged and keeps the director from playing if it came earlier, but
            // Start goes on to the skip timer.
            Log::Error(std::string("ERROR Wind or lose display END: ") + e.what());
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("ERROR Start END: ") + e.what());
    }
    // Outside both try blocks, so a failed staging still lets the player leave. _endingType starts
    // as LOSE, so a failure before the ending is chosen makes a tap lead to the credits.
    Ref<PodiumManager> self(this);
    Invoke([self] {
        if (self) self->CanNextTouch(true);
    }, _secondAfterCanSkipTouch);
}

void PodiumManager::ShowPlaces() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const auto sorted = gm->GetPlayerListSort();
    for (size_t k = 0; k < _podiumPictures.size(); ++k) {
        Image* picture = _podiumPictures[k].Get();
        // With three pictures and two players, the third picture is disabled and its name and
        // score are blanked.
        const bool used = k < sorted.size();
        if (picture) {
            picture->SetEnabled(used);
            if (used) picture->sprite = gm->GetProfilePicture_podium(sorted[k]->Id());
        }
        // The name and score lists may be shorter than the picture list or hold empty references,
        // so both are tested.
        if (k < _placeNames.size() && _placeNames[k]) _placeNames[k]->text = used ? sorted[k]->GetName() : std::string();
        if (k < _placeScores.size() && _placeScores[k])
            _placeScores[k]->SetParameterValue("Points", used ? std::to_string(sorted[k]->TotalScore()) : std::string());
    }
    if (Text* others = _othersText.Get()) {
        std::string lines;
        // Continues where the pictures stop: with three pictures and five players, k runs over 3
        // and 4 and the lines start with "4. " and "5. ".
        for (size_t k = _podiumPictures.size(); k < sorted.size(); ++k)
            lines += std::to_string(k + 1) + ". " + sorted[k]->GetName() + "  " + std::to_string(sorted[k]->TotalScore()) + "\n";
        others->text = lines;
    }
}

void PodiumManager::WinDisplay() {
    _endingType = Ending::WIN;
    _titleCommentary.UpdateText(Ending::WIN);
    _JimCommentary.UpdateText(Ending::WIN);
    // The voice is disabled as well as the lose music: the commentator speaks on the lose ending,
    // while a win keeps his text.
    if (LoseAudioSource) LoseAudioSource->SetEnabled(false);
    if (JimmyAudioSource) JimmyAudioSource->SetEnabled(false);
    PlayMusic(WinAudioSource.Get(), _winMusicDelay);
}

void PodiumManager::LoseDisplay() {
    _endingType = Ending::LOSE;
    _titleCommentary.UpdateText(Ending::LOSE);
    _JimCommentary.UpdateText(Ending::LOSE);
    if (GameObject* stars = starsGroup.Get()) stars->SetActive(false);
    // Muting removes the track's binding, so the timeline no longer drives that element.
    for (const std::string& track : _tracksNameToHideOnLose) Mute(track);
    PlayMusic(LoseAudioSource.Get(), _loseMusicDelay);
    PlayVoice("Podium/" + _JimCommentary._loseCommentary, _voiceDelay);
}

// Sound is tested twice, now and when the delay ends. If it is off now nothing is scheduled, so
// switching it on later does not start the music.
void PodiumManager::PlayMusic(AudioSource* source, float seconds) {
    if (!source || !AudioManager::Instance() || !AudioManager::IsOn()) return;
    Ref<AudioSource> ref(source);
    Invoke([ref] {
        // Switched off meanwhile: nothing starts.
        if (ref && ref->isActiveAndEnabled() && AudioManager::IsOn()) ref->Play();
    }, seconds);
}

void PodiumManager::PlayVoice(const std::string& term, float seconds) {
    if (!JimmyAudioSource || !AudioManager::Instance() || !AudioManager::IsOn()) return;
    Ref<AudioSource> source = JimmyAudioSource;
    Ref<CommentatorVoice> speaker = voice;
    Invoke([source, speaker, term] {
        if (!source || !source->isActiveAndEnabled() || !AudioManager::IsOn()) return;
        // With a speaker, the line is chosen by `term`; without one, the source plays the clip it
        // already has.
        if (speaker) speaker->SpeakOn(term, *source.Get());
        else source->Play();
    }, seconds);
}

int PodiumManager::FindTrack(const std::string& trackName) const {
    const PlayableDirector* director = _playableDirector.Get();
    return director ? director->FindTrack(trackName) : -1;
}

void PodiumManager::Mute(const std::string& trackName) {
    PlayableDirector* director = _playableDirector.Get();
    const int track = FindTrack(trackName);
    // A negative index means the track was not found, or there is no director; the name is then
    // ignored.
    if (track >= 0 && director && director->isBuilt()) director->ClearGenericBinding(track);
}

// The hint delay starts when taps become possible. With the default 10 and 10 seconds, taps count
// after 10 seconds and the hints appear after 20.
void PodiumManager::CanNextTouch(bool value) {
    _canNextTouch = value;
    if (!value) return;
    Ref<PodiumManager> self(this);
    Invoke([self] {
        if (self) self->DisplayHelpTouch();
    }, _secondAfterHelpTouch);
}

void PodiumManager::Update() {
    // The sound switched off stops the music and the voice at once.
    if (!AudioManager::IsOn()) {
        StopIfPlaying(WinAudioSource);
        StopIfPlaying(LoseAudioSource);
        StopIfPlaying(JimmyAudioSource);
    }
    // Taps before the skip delay are dropped, not remembered. On a win a tap brings the hints
    // forward instead of leaving, so the winner can still choose to share or watch the movie.
    if (!_canNextTouch || !Tapped()) return;
    if (_endingType == Ending::LOSE) RunGenericLevel();
    else DisplayHelpTouch();
}

void PodiumManager::DisplayHelpTouch() {
    // Both the timer and a tap come here, and the first to show the hints wins. The flag is set
    // after the animators are found, so a call that finds one missing does not use up the single
    // showing.
    if (_seeHelpTouch) return;
    if (_endingType == Ending::WIN) {
        if (!_touchButtonAnimation || !_touchButtonShareAnimation) return;
        _seeHelpTouch = true;
        Appear(_touchButtonAnimation);
        Appear(_touchButtonShareAnimation);
    } else {
        if (!_touchScreenAnimation) return;
        _seeHelpTouch = true;
        Appear(_touchScreenAnimation);
    }
}

void PodiumManager::Leave(Level level) {
    // Taps and the movie button can ask again while the next level loads; the flag keeps the save
    // from being cleared and the level from being loaded twice.
    if (_leaving) return;
    _leaving = true;
    if (GameManager* gm = GameManager::Instance()) SaveManager::SaveLoad::ClearGameData(gm->gameType);
    if (LevelManager* loader = LevelManager::Instance()) loader->RunLevel(level, LoadType::NORMAL, false);
}

void PodiumManager::RunEndVideo() {
    try {
        Log::Info("RUN END VIDEO SUCCES");
        Leave(Level::ENDING);
    } catch (const std::exception& e) {
        Log::Error(std::string("ERROR END: ") + e.what());
    }
}

void PodiumManager::RunGenericLevel() { Leave(Level::CREDIT); }

void PodiumManager::SharePodium() {
    GameManager* gm = GameManager::Instance();
    const auto sorted = gm ? gm->GetPlayerListSort() : GameManager::PlayerList();
    if (sorted.empty()) return;
    // The commentator and those hints that exist are handed over as objects to keep out of the
    // picture. The message carries the total of the first in the order, the same player whose name
    // heads the podium.
    std::vector<Ref<GameObject>> hidden{jimmyGroup};
    for (const Ref<Animator>* hint : {&_touchButtonAnimation, &_touchButtonShareAnimation, &_touchScreenAnimation})
        if (*hint) hidden.emplace_back((*hint)->gameObject());
    SharingServiceManager::SharingScreenshot("VEKA_Podium_Screenshot",
                                             SharingServiceManager::ScoreMessage(sorted.front()->TotalScore(), webAddress),
                                             hidden);
}

}  // namespace veka
