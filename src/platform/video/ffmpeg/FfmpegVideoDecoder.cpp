/*
 * Decodes pictures with FFmpeg, forward only, and reads the sound track separately. Open sets up
 * the container, the codec and the timing; ShowFrameAt then pulls pictures from NextFrame up to
 * the wanted time and hands them to Convert. A picture decoded too early waits in frame_, marked
 * by pending_, for a later call. Going back takes a Rewind. DecodeAudio opens the file a second
 * time by the name Open stored, so the picture stream keeps its position.
 */
#include "platform/video/ffmpeg/FfmpegVideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

#include "platform/render/Texture.h"

namespace veka {

namespace {
std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}
// Larger pictures are refused: a damaged header must not ask for gigabytes.
constexpr int kMaxSide = 4096;
// Longest sound track read into memory: ten minutes.
constexpr double kMaxAudioSeconds = 600.0;
}  // namespace

// Has to run before a player prepares, since VideoDecoder::Create gives null until then.
void FfmpegVideoDecoder::Install() {
    av_log_set_level(AV_LOG_ERROR);
    VideoDecoder::SetFactory([] { return std::make_unique<FfmpegVideoDecoder>(); });
}

FfmpegVideoDecoder::~FfmpegVideoDecoder() { Close(); }

// Works on a half-opened decoder and may run twice: the FFmpeg calls accept null and reset the
// pointers they are given. sws_freeContext takes its pointer by value, so that one is cleared by
// hand.
void FfmpegVideoDecoder::Close() {
    if (sws_) sws_freeContext(sws_);
    sws_ = nullptr;
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    if (format_) avformat_close_input(&format_);
}

bool FfmpegVideoDecoder::Open(const std::string& file, std::string& error) {
    Close();
    file_ = file;
    // Close releases whatever was opened before the failing step.
    auto fail = [&](const std::string& why) {
        error = "Video unreadable: " + file + " (" + why + ")";
        Close();
        return false;
    };
    int rc = avformat_open_input(&format_, file.c_str(), nullptr, nullptr);
    if (rc < 0) return fail(AvError(rc));
    if ((rc = avformat_find_stream_info(format_, nullptr)) < 0) return fail(AvError(rc));
    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ < 0 || !decoder) return fail("no picture stream");
    AVStream* st = format_->streams[stream_];
    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_ || avcodec_parameters_to_context(codec_, st->codecpar) < 0) return fail("codec parameters");
    codec_->thread_count = 1;
    if ((rc = avcodec_open2(codec_, decoder, nullptr)) < 0) return fail(AvError(rc));
    width_ = codec_->width;
    height_ = codec_->height;
    if (width_ <= 0 || height_ <= 0 || width_ > kMaxSide || height_ > kMaxSide) return fail("picture size");
    timeBase_ = av_q2d(st->time_base);
    AVRational fr = av_guess_frame_rate(format_, st, nullptr);
    // The fallback of 25 also sets the step between pictures that carry no timestamp.
    frameRate_ = fr.num > 0 && fr.den > 0 ? av_q2d(fr) : 25.0;
    // The stream counts in its own time base, the container in AV_TIME_BASE units: 900000 ticks of
    // 1/90000 s and a container value of 10000000 both mean 10 s.
    if (st->duration > 0) duration_ = double(st->duration) * timeBase_;
    else if (format_->duration > 0) duration_ = double(format_->duration) / AV_TIME_BASE;
    if (duration_ <= 0) return fail("unknown duration");
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!frame_ || !packet_) return fail("out of memory");
    pending_ = eof_ = shown_ = failed_ = flushing_ = false;
    error_.clear();
    return true;
}

bool FfmpegVideoDecoder::NextFrame() {
    while (true) {
        // Asks for a picture before reading more, as one packet may yield several; only EAGAIN
        // leads on to the next packet.
        int rc = avcodec_receive_frame(codec_, frame_);
        if (rc == 0) {
            int64_t pts = frame_->best_effort_timestamp != AV_NOPTS_VALUE ? frame_->best_effort_timestamp : frame_->pts;
            double start = format_->streams[stream_]->start_time != AV_NOPTS_VALUE
                               ? double(format_->streams[stream_]->start_time) * timeBase_
                               : 0.0;
            // Times count from the stream's start: with ticks of 1/90000 s, pts 135000 and start
            // 90000 give 1.5 - 1.0 = 0.5 s. Without a timestamp the picture follows the last one
            // by one frame, at 25 per second 0.54 s.
            frameTime_ = pts != AV_NOPTS_VALUE ? double(pts) * timeBase_ - start : frameTime_ + 1.0 / frameRate_;
            return true;
        }
        if (rc == AVERROR_EOF) {
            eof_ = true;
            return false;
        }
        if (rc != AVERROR(EAGAIN)) {
            failed_ = true;
            error_ = "Video decoding failed: " + file_ + " (" + AvError(rc) + ")";
            return false;
        }
        // No packets are left to feed, so wanting more input means the end.
        if (flushing_) {
            eof_ = true;
            return false;
        }
        rc = av_read_frame(format_, packet_);
        if (rc < 0) {
            // Any read error counts as the end of the file. The null packet makes the codec hand
            // out the pictures it still holds.
            flushing_ = true;
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        if (packet_->stream_index == stream_) {
            rc = avcodec_send_packet(codec_, packet_);
            if (rc < 0 && rc != AVERROR(EAGAIN)) {
                av_packet_unref(packet_);
                failed_ = true;
                error_ = "Video decoding failed: " + file_ + " (" + AvError(rc) + ")";
                return false;
            }
        }
        // Packets of other streams are dropped here too; each must be released before the next
        // read.
        av_packet_unref(packet_);
    }
}

void FfmpegVideoDecoder::Convert(Texture& target) {
    if (target.width() != width_ || target.height() != height_) target.Resize(width_, height_);
    // The context is reused while sizes and format stay the same. The source size comes from the
    // picture itself, so one that differs from the opened size is scaled to fit.
    sws_ = sws_getCachedContext(sws_, frame_->width, frame_->height, AVPixelFormat(frame_->format), width_, height_,
                                AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws_) return;
    uint8_t* dst[4] = {target.data(), nullptr, nullptr, nullptr};
    // Four bytes per RGBA pixel: a width of 640 gives rows of 2560 bytes.
    int stride[4] = {width_ * 4, 0, 0, 0};
    sws_scale(sws_, frame_->data, frame_->linesize, 0, frame_->height, dst, stride);
    target.Apply();
}

bool FfmpegVideoDecoder::ShowFrameAt(double seconds, Texture& target) {
    if (!codec_ || failed_) return false;
    bool changed = false;
    // Takes every picture that is due and keeps the first one that is not. With pictures at 0,
    // 0.04, 0.08 and 0.12 s, a first call for 0.1 converts three, leaves the 0.08 one in the
    // target and holds 0.12 for later.
    while (true) {
        if (!pending_) {
            if (eof_ || !NextFrame()) break;
            pending_ = true;
        }
        // The first picture is shown whatever its time, so a late start still fills the texture.
        // The small margin absorbs rounding.
        if (shown_ && frameTime_ > seconds + 1e-6) break;
        Convert(target);
        changed = true;
        shown_ = true;
        pending_ = false;
    }
    // Reaching the end with nothing shown is a failure, which the player reports through failed().
    if (eof_ && !shown_) {
        failed_ = true;
        error_ = "Video has no picture: " + file_ + " (cut or damaged)";
    }
    return changed;
}

void FfmpegVideoDecoder::Rewind() {
    if (!format_) return;
    av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD);
    // Drops pictures from before the seek and ends the drained state, in which the codec takes no
    // more packets.
    avcodec_flush_buffers(codec_);
    // failed_ is kept: after a decoding error only a new Open makes ShowFrameAt work again.
    pending_ = eof_ = shown_ = flushing_ = false;
    frameTime_ = 0;
}

bool FfmpegVideoDecoder::DecodeAudio(std::vector<int16_t>& samples, int& rate, int& channels) {
    samples.clear();
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, file_.c_str(), nullptr, nullptr) < 0) return false;
    // Frees everything on each return path below; f refers to fmt itself, and members not yet set
    // are null, which the calls accept.
    struct Cleanup {
        AVFormatContext*& f;
        AVCodecContext* c = nullptr;
        SwrContext* s = nullptr;
        AVFrame* fr = nullptr;
        AVPacket* p = nullptr;
        ~Cleanup() {
            swr_free(&s);
            av_frame_free(&fr);
            av_packet_free(&p);
            avcodec_free_context(&c);
            avformat_close_input(&f);
        }
    } k{fmt};
    if (avformat_find_stream_info(fmt, nullptr) < 0) return false;
    const AVCodec* dec = nullptr;
    int index = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &dec, 0);
    if (index < 0 || !dec) return false;
    k.c = avcodec_alloc_context3(dec);
    if (!k.c || avcodec_parameters_to_context(k.c, fmt->streams[index]->codecpar) < 0) return false;
    if (avcodec_open2(k.c, dec, nullptr) < 0) return false;
    rate = k.c->sample_rate;
    // Mono stays mono, and more than two channels are mixed down to stereo, so 6 becomes 2.
    channels = std::clamp(k.c->ch_layout.nb_channels, 1, 2);
    if (rate <= 0 || rate > 192000) return false;
    AVChannelLayout out;
    av_channel_layout_default(&out, channels);
    if (swr_alloc_set_opts2(&k.s, &out, AV_SAMPLE_FMT_S16, rate, &k.c->ch_layout, k.c->sample_fmt, rate, 0, nullptr) < 0 ||
        swr_init(k.s) < 0)
        return false;
    k.fr = av_frame_alloc();
    k.p = av_packet_alloc();
    // Counted in single samples: 600 s at 48000 Hz in stereo is 57600000, about 115 MB.
    const size_t limit = size_t(kMaxAudioSeconds * rate * channels);
    auto drain = [&]() {
        while (avcodec_receive_frame(k.c, k.fr) == 0) {
            // An upper bound, so the buffer grows by it and is then cut to what came out: with
            // room 1056 and 1024 converted in stereo, 2112 samples are added and 2048 stay.
            int room = swr_get_out_samples(k.s, k.fr->nb_samples);
            if (room <= 0) continue;
            size_t at = samples.size();
            // False tells the read loop to stop; the sound gathered so far is kept.
            if (at + size_t(room) * size_t(channels) > limit) return false;
            samples.resize(at + size_t(room) * size_t(channels));
            uint8_t* out8 = reinterpret_cast<uint8_t*>(samples.data() + at);
            int got = swr_convert(k.s, &out8, room, const_cast<const uint8_t**>(k.fr->extended_data), k.fr->nb_samples);
            samples.resize(at + size_t(std::max(0, got)) * size_t(channels));
        }
        return true;
    };
    while (av_read_frame(fmt, k.p) >= 0) {
        // A packet the codec refuses is skipped, so damage costs a piece of the sound and not the
        // whole track.
        if (k.p->stream_index == index && avcodec_send_packet(k.c, k.p) >= 0 && !drain()) {
            av_packet_unref(k.p);
            break;
        }
        av_packet_unref(k.p);
    }
    // Brings out the frames the codec still holds.
    avcodec_send_packet(k.c, nullptr);
    drain();
    return !samples.empty();
}

}  // namespace veka
