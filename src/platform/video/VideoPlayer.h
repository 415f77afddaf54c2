#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/render/Camera.h"
#include "platform/render/ComponentList.h"

namespace veka {

class AudioSource;
class Camera;
class AudioClip;
class Texture;
class VideoDecoder;

enum class VideoRenderMode { CameraFarPlane, CameraNearPlane, RenderTexture, APIOnly };
enum class VideoAudioOutputMode { None, AudioSource };

/// Plays a video file: prepare (open and read ahead), play, pause, stop; the picture goes behind or in front of
/// a camera's view, or into a texture; the sound goes through an audio source. Time runs on the real clock.
class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    /// Path under `assets/` without extension ("videos/Intro"); `url` (a file path) wins when set.
    std::string clip;
    std::string url;
    bool playOnAwake = false;
    bool isLooping = false;
    float playbackSpeed = 1.f;
    VideoRenderMode renderMode = VideoRenderMode::CameraFarPlane;
    /// The camera whose view shows the picture; empty means every view.
    Ref<Camera> targetCamera;
    float targetCameraAlpha = 1.f;
    /// Receives the pictures in `RenderTexture` mode (and is what `texture()` returns then).
    std::shared_ptr<Texture> targetTexture;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::AudioSource;
    void SetTargetAudioSource(int track, AudioSource* source);
    AudioSource* GetTargetAudioSource(int track) const;

    /// Opens the file; `prepareCompleted` (or `errorReceived`) follows at the next frame.
    void Prepare();
    /// Prepares when needed, then plays from the current time.
    void Play();
    void Pause();
    /// Stops and goes back to the start; the preparation is released.
    void Stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    double time() const { return time_; }
    double length() const { return length_; }
    int width() const;
    int height() const;
    /// The current picture (null before the first).
    Texture* texture() const;

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*> started;
    /// Raised when the end is reached (before looping or stopping).
    Event<VideoPlayer*> loopPointReached;
    Event<std::string> errorReceived;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    int listIndex = -1;

private:
    void Fail(const std::string& message);
    void StartAudio();
    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<Texture> frame_;
    std::shared_ptr<AudioClip> audio_;
    Ref<AudioSource> audioTarget_;
    std::string pendingError_;
    double time_ = 0;
    double length_ = 0;
    bool preparing_ = false;
    bool prepared_ = false;
    bool announcePrepared_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool playWhenPrepared_ = false;
};

}  // namespace veka
