/*
 * Stores each voice as a start time and an offset, so time passes without any per-frame update.
 * Calls look a voice up by id, and an id no longer in the list reads as stopped at position 0.
 */
#pragma once
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace veka {

/// Headless sound: nothing is heard, but voices keep time (real clock × pitch) so that `isPlaying` and
/// positions read as they would.
class NullAudioBackend : public AudioBackend {
public:
    NullAudioBackend();
    const char* name() const override { return "null"; }
    bool LoadClip(const std::string& file, AudioClip& clip) override;
    uint64_t Play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop, float startTime) override;
    void Stop(uint64_t voice) override;
    void SetPaused(uint64_t voice, bool paused) override;
    void SetVolume(uint64_t, float) override {}
    void SetLoop(uint64_t voice, bool loop) override;
    bool IsPlaying(uint64_t voice) const override;
    float Position(uint64_t voice) const override;

private:
    struct Voice {
        uint64_t id = 0;
        float length = 0, pitch = 1, offset = 0;
        // Both are readings of Time::unscaledTime; `pausedAt` counts only while `paused` is set.
        double startedAt = 0, pausedAt = 0;
        bool loop = false, paused = false;
    };
    const Voice* Find(uint64_t id) const;
    Voice* Find(uint64_t id) { return const_cast<Voice*>(static_cast<const NullAudioBackend*>(this)->Find(id)); }
    float Elapsed(const Voice& v) const;
    // Pointers from Find are good only until a voice is added or erased.
    std::vector<Voice> voices_;
    uint64_t next_ = 1;
};

}  // namespace veka
