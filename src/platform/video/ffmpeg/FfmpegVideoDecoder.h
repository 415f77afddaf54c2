#pragma once
#include <string>

#include "platform/video/VideoDecoder.h"

// Declared only, so that including this header does not pull in FFmpeg's own.
struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace veka {

struct FfmpegLibrary;

/// Video decoding with FFmpeg (libavformat, libavcodec, libswscale, libswresample).
class FfmpegVideoDecoder : public VideoDecoder {
public:
    ~FfmpegVideoDecoder() override;
    bool Open(const std::string& file, std::string& error) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    double duration() const override { return duration_; }
    double frameRate() const override { return frameRate_; }
    bool ShowFrameAt(double seconds, Texture& target) override;
    void Rewind() override;
    bool failed() const override { return failed_; }
    const std::string& error() const override { return error_; }
    bool DecodeAudio(std::vector<int16_t>& samples, int& rate, int& channels) override;

    /// Makes this the decoder every video player uses; FFmpeg itself is loaded when a first video opens.
    static void Install();

private:
    bool NextFrame();
    void Convert(Texture& target);
    void Close();
    /// Null until the first video is opened.
    const FfmpegLibrary* f_ = nullptr;
    std::string file_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* sws_ = nullptr;
    int stream_ = -1;
    int width_ = 0, height_ = 0;
    double duration_ = 0, frameRate_ = 0, timeBase_ = 0, frameTime_ = 0;
    bool pending_ = false, eof_ = false, shown_ = false, failed_ = false, flushing_ = false;
    std::string error_;
};

}  // namespace veka
