#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class AudioSource;
class Camera;
class VideoPlayer;

/// The winner's ending video after the podium, then the credits.
class EndingManager : public Component {
public:
    Ref<VideoPlayer> _videoPlayer;
    Ref<AudioSource> _audioPlayer;
    Ref<Camera> _videoCamera;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Finish();
    bool finished_ = false;
};

}  // namespace veka
