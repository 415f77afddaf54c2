/*
 * Plays the ending clip of the top-ranked player, then loads the credits. Awake attaches the
 * listeners and picks the clip before Start calls Prepare, and playback begins from the prepared
 * event. The end of the clip, an error, a skip and a missing player all meet in Finish.
 */
#include "scenes/EndingManager.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/video/VideoPlayer.h"
#include "scenes/LevelManager.h"
#include "scenes/VideoSkip.h"
#include "services/AudioManager.h"
#include "tournament/GameManager.h"

namespace veka {

void EndingManager::Awake() {
    VideoPlayer* video = _videoPlayer.Get();
    if (!video) return;
    Ref<EndingManager> self(this);
    video->errorReceived.AddListener([self](const std::string&) {
        if (self) self->Finish();
    });
    video->loopPointReached.AddListener([self](VideoPlayer*) {
        if (self) self->Finish();
    });
    video->prepareCompleted.AddListener([](VideoPlayer* v) { v->Play(); });
    if (const GameManager* game = GameManager::Instance()) {
        const GameManager::PlayerList ranking = game->GetPlayerListSort();
        // With an empty ranking the clip already set on the player is kept.
        if (!ranking.empty()) video->clip = game->GetEndingVideo(ranking.front()->Id());
    }
    video->SetTargetAudioSource(0, _audioPlayer.Get());
    video->audioOutputMode = AudioManager::IsOn() ? VideoAudioOutputMode::AudioSource : VideoAudioOutputMode::None;
}

void EndingManager::Start() {
    if (VideoPlayer* video = _videoPlayer.Get()) video->Prepare();
    else Finish();
}

void EndingManager::Update() {
    if (!finished_ && VideoSkip::Requested()) Finish();
}

void EndingManager::Finish() {
    // A skip and a video event can both arrive; only the first may hide the video and request the
    // credits.
    if (finished_) return;
    finished_ = true;
    if (VideoPlayer* video = _videoPlayer.Get()) {
        video->Stop();
        video->gameObject()->SetActive(false);
    }
    if (Camera* camera = _videoCamera.Get()) camera->gameObject()->SetActive(false);
    // A NORMAL load is not held back, so no SwitchScene call has to follow.
    if (LevelManager* loader = LevelManager::Instance()) loader->RunLevel(Level::CREDIT, LoadType::NORMAL, false);
}

}  // namespace veka
