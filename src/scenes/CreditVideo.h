#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class AudioSource;
class Camera;
class VideoPlayer;

/// The credits video, played once the main menu has loaded behind it; a tap goes to the menu.
class CreditVideo : public Component {
public:
    Ref<VideoPlayer> _videoPlayer;
    Ref<AudioSource> _audioPlayer;
    Ref<Camera> _videoCamera;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Lets the main menu's background load activate.
    void SwitchScene();

private:
    void OnPrepared();
    void OnEnded();
    void RequestMainMenu();
    Routine PlayWhenMenuReady();
    bool mainRequested_ = false;
};

}  // namespace veka
