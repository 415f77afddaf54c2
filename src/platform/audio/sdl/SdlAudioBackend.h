#pragma once
#include <array>
#include <memory>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace veka {

/// Sound through SDL2_mixer: one mixer channel per voice; pitch by resampling the clip (cached per pitch).
class SdlAudioBackend : public AudioBackend {
public:
    /// Opens the audio device; null (and a log line) when there is none.
    static std::unique_ptr<SdlAudioBackend> Create();
    ~SdlAudioBackend() override;

    const char* name() const override { return "sdl"; }
    bool LoadClip(const std::string& file, AudioClip& clip) override;
    uint64_t Play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop, float startTime) override;
    void Stop(uint64_t voice) override;
    void SetPaused(uint64_t voice, bool paused) override;
    void SetVolume(uint64_t voice, float volume) override;
    void SetLoop(uint64_t voice, bool loop) override;
    bool IsPlaying(uint64_t voice) const override;
    float Position(uint64_t voice) const override;

    static constexpr int kChannels = 32;

private:
    SdlAudioBackend() = default;
    struct Channel {
        uint64_t voice = 0;
        Mix_Chunk* view = nullptr;  // a window into a clip's samples when starting mid-way
        float length = 0, pitch = 1, offset = 0;
        uint32_t startTicks = 0, pausedTicks = 0;
        bool loop = false, paused = false;
    };
    int ChannelOf(uint64_t voice) const;
    Mix_Chunk* ChunkFor(AudioClip& clip, float pitch);
    std::array<Channel, kChannels> channels_{};
    uint64_t generation_ = 1;
    int frequency_ = 44100;
    uint16_t format_ = 0;
    int deviceChannels_ = 2;
};

}  // namespace veka
