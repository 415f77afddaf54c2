/*
 * Runs a decoder and an audio source from one clock. Prepare does the slow work at once (open,
 * first picture, whole sound track), but the outcome is announced by a later Update, which raises
 * prepareCompleted or errorReceived and starts a Play that came too early. From then on Update
 * advances the time, asks for the picture due and loops or ends. Stop releases the decoder, so the
 * next Play prepares again.
 */
#include "platform/video/VideoPlayer.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/render/Texture.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/video/VideoDecoder.h"

namespace veka {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() { ComponentList<VideoPlayer>::Remove(this); }

// Only track 0 exists here; other numbers are ignored, and the getter gives null for them.
void VideoPlayer::SetTargetAudioSource(int track, AudioSource* source) {
    if (track == 0) audioTarget_ = Ref<AudioSource>(source);
}

AudioSource* VideoPlayer::GetTargetAudioSource(int track) const { return track == 0 ? audioTarget_.Get() : nullptr; }

int VideoPlayer::width() const { return decoder_ ? decoder_->width() : 0; }
int VideoPlayer::height() const { return decoder_ ? decoder_->height() : 0; }
Texture* VideoPlayer::texture() const { return frame_.get(); }

void VideoPlayer::Fail(const std::string& message) {
    pendingError_ = message.empty() ? "video error" : message;
    preparing_ = prepared_ = playing_ = playWhenPrepared_ = false;
}

void VideoPlayer::Prepare() {
    if (preparing_ || prepared_) return;
    pendingError_.clear();
    std::string file = url;
    if (file.empty()) {
        auto found = Resources::Resolve(clip, {".mp4", ".webm", ".mkv", ".mov", ".ogv", ""});
        if (!found) return Fail("Video not found: " + clip);
        file = *found;
    }
    decoder_ = VideoDecoder::Create();
    if (!decoder_) return Fail("No video decoder for " + file);
    std::string error;
    if (!decoder_->Open(file, error)) {
        decoder_.reset();
        return Fail(error);
    }
    if (renderMode == VideoRenderMode::RenderTexture && targetTexture) {
        frame_ = targetTexture;
    } else if (!frame_ || frame_ == targetTexture) {
        frame_ = std::make_shared<Texture>(decoder_->width(), decoder_->height());
    }
    decoder_->Rewind();
    // Showing the first picture now gives the texture its content before playback and makes a file
    // without pictures fail here.
    decoder_->ShowFrameAt(0.0, *frame_);
    if (decoder_->failed()) return Fail(decoder_->error());
    length_ = decoder_->duration();
    std::vector<int16_t> samples;
    int rate = 0, channels = 0;
    audio_.reset();
    if (audioOutputMode != VideoAudioOutputMode::None && decoder_->DecodeAudio(samples, rate, channels))
        audio_ = AudioClip::FromSamples(clip.empty() ? url : clip, std::move(samples), rate, channels);
    time_ = 0;
    preparing_ = true;
}

void VideoPlayer::Play() {
    if (!prepared_) {
        // Set before Prepare, because a failure there clears it again.
        playWhenPrepared_ = true;
        Prepare();
        return;
    }
    // A paused player passes this test, so resuming restarts the sound at time_ and raises started
    // again.
    if (playing_ && !paused_) return;
    playing_ = true;
    paused_ = false;
    StartAudio();
    started.Invoke(this);
}

void VideoPlayer::StartAudio() {
    AudioSource* source = audioTarget_.Get();
    if (!source || !audio_ || audioOutputMode != VideoAudioOutputMode::AudioSource) return;
    source->clip = audio_;
    // Update restarts the sound itself at each loop, in step with the picture.
    source->SetLoop(false);
    source->SetTime(float(time_));
    source->Play();
}

void VideoPlayer::Pause() {
    if (!playing_) return;
    paused_ = true;
    if (AudioSource* s = audioTarget_.Get(); s && s->clip == audio_) s->Pause();
}

void VideoPlayer::Stop() {
    // A source that has been given another clip since is left alone.
    if (AudioSource* s = audioTarget_.Get(); s && audio_ && s->clip == audio_) s->Stop();
    playing_ = paused_ = preparing_ = prepared_ = playWhenPrepared_ = false;
    time_ = 0;
    decoder_.reset();
}

void VideoPlayer::Awake() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnEnable() { ComponentList<VideoPlayer>::Add(this); }
void VideoPlayer::OnDisable() { ComponentList<VideoPlayer>::Remove(this); }

void VideoPlayer::Update() {
    if (!pendingError_.empty()) {
        std::string message = std::move(pendingError_);
        // Emptied before the event, so a listener may call Prepare and a new error is kept for the
        // next update.
        pendingError_.clear();
        Log::Warning("Video error: " + message);
        errorReceived.Invoke(message);
        return;
    }
    if (preparing_) {
        preparing_ = false;
        prepared_ = true;
        prepareCompleted.Invoke(this);
        // Tested after the event, since a listener may have called Stop, which clears both flags.
        if (playWhenPrepared_ && prepared_) {
            playWhenPrepared_ = false;
            Play();
        }
        return;
    }
    if (!playing_ || paused_ || !decoder_) return;
    time_ += double(Time::unscaledDeltaTime) * double(playbackSpeed);
    decoder_->ShowFrameAt(std::min(time_, length_), *frame_);
    if (decoder_->failed()) {
        Fail(decoder_->error());
        return;
    }
    if (time_ >= length_) {
        if (isLooping) {
            // Carries the overshoot into the next round: with a length of 10 s, 10.03 becomes
            // 0.03, and the sound starts there too.
            time_ = length_ > 0 ? std::fmod(time_, length_) : 0;
            // The decoder only moves forward, so an earlier time needs a rewind.
            decoder_->Rewind();
            StartAudio();
        } else {
            playing_ = false;
            time_ = length_;
        }
        // Raised last, so a listener sees the final or wrapped time and its own Stop is not
        // overwritten.
        loopPointReached.Invoke(this);
    }
}

}  // namespace veka
