#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace veka {

class AudioClip;

/// Plays clips on voices: `null` keeps time only (headless), `sdl` plays through SDL2_mixer.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    /// Reads a sound file into `clip` (length, rate, backend data); false when damaged.
    virtual bool LoadClip(const std::string& file, AudioClip& clip) = 0;
    /// Starts `clip` at `startTime` seconds; returns a voice id (0 when nothing plays).
    virtual uint64_t Play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop,
                          float startTime) = 0;
    virtual void Stop(uint64_t voice) = 0;
    virtual void SetPaused(uint64_t voice, bool paused) = 0;
    virtual void SetVolume(uint64_t voice, float volume) = 0;
    virtual void SetLoop(uint64_t voice, bool loop) = 0;
    virtual bool IsPlaying(uint64_t voice) const = 0;
    /// Seconds into the clip.
    virtual float Position(uint64_t voice) const = 0;

    /// The backend in use; a null backend until another is installed.
    static AudioBackend& Current();
    /// Installs a backend (null restores the null one).
    static void Install(std::unique_ptr<AudioBackend> backend);
};

}  // namespace veka
