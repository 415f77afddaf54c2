/*
 * Plays a video while the main menu loads in the background, then lets that load activate. Start
 * prepares the video; once prepared, the menu is requested and playback waits for the load to be
 * ready. The end of the video, an error and a missing player all go through OnEnded, which makes
 * sure the menu was requested before releasing it.
 */
#include "scenes/CreditVideo.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/video/VideoPlayer.h"
#include "scenes/LevelManager.h"
#include "scenes/VideoSkip.h"
#include "services/AudioManager.h"

namespace veka {

void CreditVideo::Awake() {
    if (VideoPlayer* video = _videoPlayer.Get()) {
        Ref<CreditVideo> self(this);
        video->loopPointReached.AddListener([self](VideoPlayer*) {
            if (self) self->OnEnded();
        });
    }
}

void CreditVideo::Start() {
    VideoPlayer* video = _videoPlayer.Get();
    if (!video) {
        OnEnded();
        return;
    }
    Ref<CreditVideo> self(this);
    video->errorReceived.AddListener([self](const std::string&) {
        if (self) self->OnEnded();
    });
    video->prepareCompleted.AddListener([self](VideoPlayer*) {
        if (self) self->OnPrepared();
    });
    video->SetTargetAudioSource(0, _audioPlayer.Get());
    video->audioOutputMode = AudioManager::IsOn() ? VideoAudioOutputMode::AudioSource : VideoAudioOutputMode::None;
    video->Prepare();
}

void CreditVideo::RequestMainMenu() {
    // OnPrepared and OnEnded both come here; the flag keeps the second call from requesting the
    // menu again.
    if (mainRequested_) return;
    mainRequested_ = true;
    if (LevelManager* loader = LevelManager::Instance()) loader->RunLevel(Level::MAIN, LoadType::ASYNC, false);
}

void CreditVideo::OnPrepared() {
    RequestMainMenu();
    StartRoutine(PlayWhenMenuReady());
}

Routine CreditVideo::PlayWhenMenuReady() {
    // Without a LevelManager there is no load to wait for, so the condition holds at once.
    co_await WaitUntil([] {
        const LevelManager* loader = LevelManager::Instance();
        return !loader || loader->AsyncLoadIsDone();
    });
    if (VideoPlayer* video = _videoPlayer.Get()) video->Play();
}

void CreditVideo::Update() {
    // A skip only releases a load that was already requested; it does not request one.
    if (VideoSkip::Requested()) SwitchScene();
}

void CreditVideo::OnEnded() {
    if (VideoPlayer* video = _videoPlayer.Get()) {
        video->Stop();
        video->gameObject()->SetActive(false);
    }
    if (Camera* camera = _videoCamera.Get()) camera->gameObject()->SetActive(false);
    // A video that never prepared has not asked for the menu yet.
    RequestMainMenu();
    // Must follow the request, because a new background load starts with its activation held back.
    SwitchScene();
}

void CreditVideo::SwitchScene() {
    if (LevelManager* loader = LevelManager::Instance()) loader->SwitchScene();
}

}  // namespace veka
