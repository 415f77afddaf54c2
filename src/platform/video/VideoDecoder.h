#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veka {

class Texture;

/// Reads one video file: pictures by time into a texture, and its whole sound track.
class VideoDecoder {
public:
    virtual ~VideoDecoder() = default;
    /// Opens the file; false with a message when it is missing, damaged or has no picture stream.
    virtual bool Open(const std::string& file, std::string& error) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// Seconds.
    virtual double duration() const = 0;
    virtual double frameRate() const = 0;
    /// Decodes up to the picture shown at `seconds` and writes it into `target` (resized to the video).
    /// Returns true when the picture changed. A decoding error ends the stream (`failed`).
    virtual bool ShowFrameAt(double seconds, Texture& target) = 0;
    /// Back to the first picture.
    virtual void Rewind() = 0;
    virtual bool failed() const = 0;
    virtual const std::string& error() const = 0;
    /// The sound track as interleaved 16-bit samples; false when there is none.
    virtual bool DecodeAudio(std::vector<int16_t>& samples, int& rate, int& channels) = 0;

    using Factory = std::function<std::unique_ptr<VideoDecoder>()>;
    /// Set by the decoding backend; without one, every video raises its error notification.
    static void SetFactory(Factory factory);
    static std::unique_ptr<VideoDecoder> Create();
};

}  // namespace veka
