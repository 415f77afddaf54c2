#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veka {

/// A sound loaded by path from `assets/sounds` (WAV or OGG, path without extension), or made from samples.
class AudioClip {
public:
    /// The clip at `sounds/<path>`; null when there is none (logged once per path). Cached.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    /// A clip from interleaved 16-bit samples (a video's sound track).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples, int rate, int channels);

    /// File name without folder or extension.
    std::string name;
    /// The file it came from (empty for sample clips).
    std::string file;
    /// Seconds.
    float length = 0.f;
    int frequency = 0;
    int channels = 0;
    /// Samples of a clip made from samples (the backend may release them once it holds its own copy).
    std::vector<int16_t> samples;
    /// The backend's decoded sound.
    std::shared_ptr<void> backendData;
};

}  // namespace veka
