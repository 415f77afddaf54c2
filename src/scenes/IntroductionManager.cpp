/*
 * Plays the introduction video while the main menu loads in the background, then activates the
 * menu. Awake prepares the video, and either the prepared event or an error requests the menu. The
 * end of the video or an error leads to Closing, which waits for the sign-in attempt and then
 * triggers the transition, whose animation event calls SwitchScene. A skip goes straight to
 * SwitchScene if the attempt has already ended, and through Closing otherwise.
 */
#include "scenes/IntroductionManager.h"

#include <exception>
#include <functional>
#include <string>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/services/Log.h"
#include "platform/video/VideoPlayer.h"
#include "scenes/LevelManager.h"
#include "scenes/VideoSkip.h"
#include "services/AudioManager.h"
#include "services/GameServicesManager.h"

namespace veka {

void IntroductionManager::RegisterAnimationEvents() {
    AnimationEvents::Register<IntroductionManager>("SwitchScene", &IntroductionManager::SwitchScene);
    // The transition is a child of the manager's object; the end of its animation reaches the manager.
    AnimationEvents::Register<Animator>("SwitchScene", std::function<void(Animator&, const AnimationEventKey&)>(
                                                           [](Animator& animator, const AnimationEventKey&) {
                                                               GameObject* parent = animator.gameObject()->parentObject();
                                                               if (!parent) return;
                                                               if (auto* m = parent->GetComponentInParent<IntroductionManager>())
                                                                   m->SwitchScene();
                                                           }));
}

bool IntroductionManager::SignInAttemptEnded() {
    const GameServicesManager* services = GameServicesManager::Instance();
    // Without a services manager the attempt counts as ended, so closing never waits for it.
    return !services || services->IsTryToConnect();
}

void IntroductionManager::Awake() {
    RegisterAnimationEvents();
    if (VideoPlayer* video = _videoPlayer.Get()) {
        Ref<IntroductionManager> self(this);
        video->loopPointReached.AddListener([self](VideoPlayer*) {
            if (self) self->Closing();
        });
        video->prepareCompleted.AddListener([self](VideoPlayer*) {
            if (self) self->OnPrepared();
        });
        video->errorReceived.AddListener([self](const std::string&) {
            if (self) self->OnVideoError();
        });
        video->SetTargetAudioSource(0, _audioPlayer.Get());
        video->audioOutputMode = AudioManager::IsOn() ? VideoAudioOutputMode::AudioSource : VideoAudioOutputMode::None;
        // Comes after the listeners and the audio setup, so that no event raised by the
        // preparation is missed.
        video->Prepare();
    }
    // The background stays white until OnPrepared turns it black for playback.
    if (Camera* camera = _videoCamera.Get()) camera->backgroundColor = Color::White();
    if (GameObject* indicator = _loaderGameService.Get()) indicator->SetActive(false);
}

void IntroductionManager::RequestMainMenu() {
    // A video can be prepared and still report an error later; the menu is requested only the
    // first time.
    if (mainRequested_) return;
    mainRequested_ = true;
    if (LevelManager* loader = LevelManager::Instance()) loader->RunLevel(Level::MAIN, LoadType::ASYNC, false);
}

void IntroductionManager::OnPrepared() {
    if (Camera* camera = _videoCamera.Get()) camera->backgroundColor = Color::Black();
    if (VideoPlayer* video = _videoPlayer.Get()) video->Play();
    RequestMainMenu();
}

// A video that cannot play still leads to the main menu.
void IntroductionManager::OnVideoError() {
    // The request comes first because Closing may call SwitchScene at once, which needs a load to
    // release.
    RequestMainMenu();
    // If a skip or the end of the video has already started the closing, it is not started twice.
    if (!lockClickScreen) Closing();
}

void IntroductionManager::Update() {
    const VideoPlayer* video = _videoPlayer.Get();
    const LevelManager* loader = LevelManager::Instance();
    // A skip counts only when the video is prepared and the menu load is ready, so that
    // SwitchScene has something to activate.
    if (lockClickScreen || !video || !video->isPrepared() || !loader || !loader->AsyncLoadIsDone()) return;
    try {
        if (!VideoSkip::Requested()) return;
        // Set before stopping the video, so that later frames and a late error find the closing
        // under way.
        lockClickScreen = true;
        _videoPlayer->Stop();
        if (SignInAttemptEnded()) SwitchScene();
        else Closing();
    } catch (const std::exception& e) {
        Log::Error(std::string("Error CRASH INTRO ") + e.what());
    }
}

void IntroductionManager::Closing() {
    lockClickScreen = true;
    // The transition object is switched on before its trigger is set, on both the direct and the
    // waiting path.
    if (Animator* transition = _transitionAnimator.Get()) transition->gameObject()->SetActive(true);
    if (VideoPlayer* video = _videoPlayer.Get()) video->gameObject()->SetActive(false);
    if (Camera* camera = _videoCamera.Get()) camera->gameObject()->SetActive(false);
    if (SignInAttemptEnded()) {
        // Without an animator no animation event will arrive to call SwitchScene, so it is called
        // directly.
        if (Animator* transition = _transitionAnimator.Get()) transition->SetTrigger("Disappear");
        else SwitchScene();
        return;
    }
    StartRoutine(WaitSignInThenDisappear());
}

Routine IntroductionManager::WaitSignInThenDisappear() {
    if (GameObject* indicator = _loaderGameService.Get()) indicator->SetActive(true);
    co_await WaitUntil(SignInAttemptEnded);
    // The references are read again after the wait, since the objects may have gone in the
    // meantime.
    if (GameObject* indicator = _loaderGameService.Get()) indicator->SetActive(false);
    if (Animator* transition = _transitionAnimator.Get()) transition->SetTrigger("Disappear");
    else SwitchScene();
}

void IntroductionManager::SwitchScene() {
    if (LevelManager* loader = LevelManager::Instance()) loader->SwitchScene();
}

}  // namespace veka
