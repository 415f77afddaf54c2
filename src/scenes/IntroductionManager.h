#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Animator;
class AudioSource;
class Camera;
class GameObject;
class VideoPlayer;

/// The introduction: plays the video while the main menu loads behind it, lets a tap skip it, and leaves
/// only once the sign-in attempt has ended.
class IntroductionManager : public Component {
public:
    Ref<VideoPlayer> _videoPlayer;
    Ref<AudioSource> _audioPlayer;
    Ref<Camera> _videoCamera;
    /// The closing transition; the end of its "Disappear" calls `SwitchScene`.
    Ref<Animator> _transitionAnimator;
    /// The waiting indicator shown while the sign-in attempt is pending.
    Ref<GameObject> _loaderGameService;
    /// Taps are ignored once true.
    bool lockClickScreen = false;

    void Awake() override;
    void Update() override;

    /// Lets the main menu's background load activate.
    void SwitchScene();

    static void RegisterAnimationEvents();

private:
    void OnPrepared();
    void OnVideoError();
    void RequestMainMenu();
    void Closing();
    Routine WaitSignInThenDisappear();
    static bool SignInAttemptEnded();
    bool mainRequested_ = false;
};

}  // namespace veka
