#pragma once
#include <string>

#include "platform/video/VideoDecoder.h"

namespace veka {

/// Video in the browser build: the page's own video element decodes the file (and plays its sound); each
/// picture asked for is copied into the texture. Size and length come from the file's header, at once.
class WebVideoDecoder : public VideoDecoder {
public:
    ~WebVideoDecoder() override;
    bool Open(const std::string& file, std::string& error) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    double duration() const override { return duration_; }
    double frameRate() const override { return kNominalFrameRate; }
    bool ShowFrameAt(double seconds, Texture& target) override;
    void Rewind() override;
    bool failed() const override { return failed_; }
    const std::string& error() const override { return error_; }
    /// The element plays the sound track itself.
    bool DecodeAudio(std::vector<int16_t>& samples, int& rate, int& channels) override;

    /// Makes this the decoder every video player uses.
    static void Install();

    /// What an MP4 file's header says: picture size and length in seconds; false when it is not readable.
    struct Header {
        int width = 0;
        int height = 0;
        double duration = 0;
    };
    static bool ReadHeader(const std::string& bytes, Header& header, std::string& error);

private:
    static constexpr double kNominalFrameRate = 30.0;
    std::string file_;
    int element_ = 0;
    int width_ = 0, height_ = 0;
    double duration_ = 0;
    bool failed_ = false;
    std::string error_;
};

}  // namespace veka
