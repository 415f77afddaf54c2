/*
 * Plays the picture track of a video file through FFmpeg and can read its sound track into memory.
 * Open prepares the container, codec, frame and packet; ShowFrameAt then pulls pictures out of
 * NextFrame and hands those that are due to Convert, which writes them into the texture as RGBA.
 * At most one decoded picture waits in frame_, marked by pending_, until its time comes, so times
 * are expected to rise until Rewind starts over. DecodeAudio opens the file a second time with
 * contexts of its own, which leaves the picture position alone.
 */
#include "platform/video/ffmpeg/FfmpegVideoDecoder.h"
#include "platform/video/ffmpeg/FfmpegLibrary.h"

#include <algorithm>

#include "platform/render/Texture.h"

namespace veka {

namespace {
std::string AvError(const FfmpegLibrary& f, int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    f.av_strerror(code, buf, sizeof buf);
    return buf;
}
// Larger pictures are refused: a damaged header must not ask for gigabytes.
constexpr int kMaxSide = 4096;
// Longest sound track read into memory: ten minutes.
constexpr double kMaxAudioSeconds = 600.0;
}  // namespace

void FfmpegVideoDecoder::Install() {
    VideoDecoder::SetFactory([] { return std::make_unique<FfmpegVideoDecoder>(); });
}

FfmpegVideoDecoder::~FfmpegVideoDecoder() { Close(); }

void FfmpegVideoDecoder::Close() {
    // Every FFmpeg object here is made through f_, so without it there is nothing to release.
    if (!f_) return;
    if (sws_) f_->sws_freeContext(sws_);
    sws_ = nullptr;
    // The FFmpeg free functions take the pointer's address, accept null and reset it to null, so
    // Close also works on a half-opened decoder and when called twice.
    f_->av_frame_free(&frame_);
    f_->av_packet_free(&packet_);
    f_->avcodec_free_context(&codec_);
    if (format_) f_->avformat_close_input(&format_);
}

bool FfmpegVideoDecoder::Open(const std::string& file, std::string& error) {
    Close();
    file_ = file;
    std::string unavailable;
    // The libraries are loaded with the first video opened.
    if (!f_ && !(f_ = FfmpegLibrary::Get(unavailable))) {
        error = "Video unreadable: " + file + " (video decoding is unavailable: " + unavailable + ")";
        return false;
    }
    // Each failure from here on passes through this, so whatever was acquired up to that point is
    // released before Open returns.
    auto fail = [&](const std::string& why) {
        error = "Video unreadable: " + file + " (" + why + ")";
        Close();
        return false;
    };
    int rc = f_->avformat_open_input(&format_, file.c_str(), nullptr, nullptr);
    if (rc < 0) return fail(AvError(*f_, rc));
    if ((rc = f_->avformat_find_stream_info(format_, nullptr)) < 0) return fail(AvError(*f_, rc));
    const AVCodec* decoder = nullptr;
    stream_ = f_->av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ < 0 || !decoder) return fail("no picture stream");
    AVStream* st = format_->streams[stream_];
    codec_ = f_->avcodec_alloc_context3(decoder);
    if (!codec_ || f_->avcodec_parameters_to_context(codec_, st->codecpar) < 0) return fail("codec parameters");
    // One thread keeps decoding on the calling thread and avoids the extra picture delay of frame
    // threading.
    codec_->thread_count = 1;
    if ((rc = f_->avcodec_open2(codec_, decoder, nullptr)) < 0) return fail(AvError(*f_, rc));
    width_ = codec_->width;
    height_ = codec_->height;
    if (width_ <= 0 || height_ <= 0 || width_ > kMaxSide || height_ > kMaxSide) return fail("picture size");
    timeBase_ = av_q2d(st->time_base);
    AVRational fr = f_->av_guess_frame_rate(format_, st, nullptr);
    // The rate also spaces pictures without a timestamp: at the fallback of 25 they are 0.04 s
    // apart.
    frameRate_ = fr.num > 0 && fr.den > 0 ? av_q2d(fr) : 25.0;
    // A stream's duration counts in its own time base, the container's in microseconds: 900000
    // ticks of 1/90000 s and 10000000 container units both give 10 s.
    if (st->duration > 0) duration_ = double(st->duration) * timeBase_;
    else if (format_->duration > 0) duration_ = double(format_->duration) / AV_TIME_BASE;
    if (duration_ <= 0) return fail("unknown duration");
    frame_ = f_->av_frame_alloc();
    packet_ = f_->av_packet_alloc();
    if (!frame_ || !packet_) return fail("out of memory");
    pending_ = eof_ = shown_ = failed_ = flushing_ = false;
    error_.clear();
    return true;
}

// Leaves the next picture in frame_ and its time in frameTime_. The codec is asked first and gets
// a packet only when it reports EAGAIN, since one packet may yield no picture or several. False
// comes with either eof_ or failed_ set.
bool FfmpegVideoDecoder::NextFrame() {
    while (true) {
        int rc = f_->avcodec_receive_frame(codec_, frame_);
        if (rc == 0) {
            // Times are made relative to the stream's start: pts 93600 with start 3600 in a
            // 1/90000 base gives 1.04 - 0.04 = 1.0 s. Without a timestamp the time advances by one
            // picture length.
            int64_t pts = frame_->best_effort_timestamp != AV_NOPTS_VALUE ? frame_->best_effort_timestamp : frame_->pts;
            double start = format_->streams[stream_]->start_time != AV_NOPTS_VALUE
                               ? double(format_->streams[stream_]->start_time) * timeBase_
                               : 0.0;
            frameTime_ = pts != AV_NOPTS_VALUE ? double(pts) * timeBase_ - start : frameTime_ + 1.0 / frameRate_;
            return true;
        }
        if (rc == AVERROR_EOF) {
            eof_ = true;
            return false;
        }
        if (rc != AVERROR(EAGAIN)) {
            failed_ = true;
            error_ = "Video decoding failed: " + file_ + " (" + AvError(*f_, rc) + ")";
            return false;
        }
        // Once flushing there are no packets left to feed, so a codec still asking for input
        // counts as finished; otherwise the loop would go on forever.
        if (flushing_) {
            eof_ = true;
            return false;
        }
        rc = f_->av_read_frame(format_, packet_);
        if (rc < 0) {
            // Any read error is treated like the end of the file, so a cut file still plays up to
            // the cut. The null packet makes the codec hand out the pictures it holds back for
            // reordering.
            flushing_ = true;
            f_->avcodec_send_packet(codec_, nullptr);
            continue;
        }
        if (packet_->stream_index == stream_) {
            rc = f_->avcodec_send_packet(codec_, packet_);
            if (rc < 0 && rc != AVERROR(EAGAIN)) {
                f_->av_packet_unref(packet_);
                failed_ = true;
                error_ = "Video decoding failed: " + file_ + " (" + AvError(*f_, rc) + ")";
                return false;
            }
        }
        // The packet's buffer has to be released before the next read reuses packet_; packets of
        // other streams are dropped here too.
        f_->av_packet_unref(packet_);
    }
}

void FfmpegVideoDecoder::Convert(Texture& target) {
    if (target.width() != width_ || target.height() != height_) target.Resize(width_, height_);
    // The scaler is reused as long as size and pixel format stay the same. The source size comes
    // from the frame, which may differ from the size found by Open.
    sws_ = f_->sws_getCachedContext(sws_, frame_->width, frame_->height, AVPixelFormat(frame_->format), width_, height_,
                                AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws_) return;
    uint8_t* dst[4] = {target.data(), nullptr, nullptr, nullptr};
    // Rows are written without padding, four bytes per pixel: 640 pixels take 2560 bytes.
    int stride[4] = {width_ * 4, 0, 0, 0};
    f_->sws_scale(sws_, frame_->data, frame_->linesize, 0, frame_->height, dst, stride);
    target.Apply();
}

// Shows every picture due by `seconds` and leaves the last one in the texture. With pictures at 0,
// 0.04 and 0.08, a first call for 0.05 converts the first two, keeps 0.08 pending and returns
// true; a call for 0.06 then changes nothing and returns false.
bool FfmpegVideoDecoder::ShowFrameAt(double seconds, Texture& target) {
    if (!f_ || !codec_ || failed_) return false;
    bool changed = false;
    while (true) {
        if (!pending_) {
            if (eof_ || !NextFrame()) break;
            pending_ = true;
        }
        // The first picture is shown whatever its time, so the texture does not stay empty when a
        // stream starts late. The small margin absorbs rounding in the timestamps.
        if (shown_ && frameTime_ > seconds + 1e-6) break;
        Convert(target);
        changed = true;
        shown_ = true;
        pending_ = false;
    }
    if (eof_ && !shown_) {
        failed_ = true;
        error_ = "Video has no picture: " + file_ + " (cut or damaged)";
    }
    return changed;
}

void FfmpegVideoDecoder::Rewind() {
    if (!f_ || !format_) return;
    f_->av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD);
    // The codec must forget its reference pictures and leave the drained state after a seek, or it
    // would accept no more packets. A failure recorded in failed_ survives the rewind.
    f_->avcodec_flush_buffers(codec_);
    pending_ = eof_ = shown_ = flushing_ = false;
    frameTime_ = 0;
}

// Fills `samples` with interleaved 16-bit sound at the track's own rate, mono or stereo. It needs
// an earlier Open for the library and file name, and returns false when no sample was obtained.
bool FfmpegVideoDecoder::DecodeAudio(std::vector<int16_t>& samples, int& rate, int& channels) {
    samples.clear();
    if (!f_) return false;
    AVFormatContext* fmt = nullptr;
    if (f_->avformat_open_input(&fmt, file_.c_str(), nullptr, nullptr) < 0) return false;
    // Releases everything on each return path. `f` is a reference to the local context pointer,
    // while the other members stay null until filled, which the free functions accept.
    struct Cleanup {
        const FfmpegLibrary* f_;
        AVFormatContext*& f;
        AVCodecContext* c = nullptr;
        SwrContext* s = nullptr;
        AVFrame* fr = nullptr;
        AVPacket* p = nullptr;
        ~Cleanup() {
            f_->swr_free(&s);
            f_->av_frame_free(&fr);
            f_->av_packet_free(&p);
            f_->avcodec_free_context(&c);
            f_->avformat_close_input(&f);
        }
    } k{f_, fmt};
    if (f_->avformat_find_stream_info(fmt, nullptr) < 0) return false;
    const AVCodec* dec = nullptr;
    int index = f_->av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &dec, 0);
    if (index < 0 || !dec) return false;
    k.c = f_->avcodec_alloc_context3(dec);
    if (!k.c || f_->avcodec_parameters_to_context(k.c, fmt->streams[index]->codecpar) < 0) return false;
    if (f_->avcodec_open2(k.c, dec, nullptr) < 0) return false;
    rate = k.c->sample_rate;
    // Mono stays mono; anything wider, such as six channels, is mixed down to two by the
    // resampler.
    channels = std::clamp(k.c->ch_layout.nb_channels, 1, 2);
    if (rate <= 0 || rate > 192000) return false;
    AVChannelLayout out;
    f_->av_channel_layout_default(&out, channels);
    if (f_->swr_alloc_set_opts2(&k.s, &out, AV_SAMPLE_FMT_S16, rate, &k.c->ch_layout, k.c->sample_fmt, rate, 0, nullptr) < 0 ||
        f_->swr_init(k.s) < 0)
        return false;
    k.fr = f_->av_frame_alloc();
    k.p = f_->av_packet_alloc();
    // Counted in single samples, not per channel: 48000 Hz stereo allows 600 * 48000 * 2 =
    // 57600000.
    const size_t limit = size_t(kMaxAudioSeconds * rate * channels);
    auto drain = [&]() {
        while (f_->avcodec_receive_frame(k.c, k.fr) == 0) {
            // This is an upper bound, so the vector is grown first and then cut to what was really
            // written: with room for 1040 stereo frames and 1024 delivered, it grows by 2080 and
            // keeps 2048.
            int room = f_->swr_get_out_samples(k.s, k.fr->nb_samples);
            if (room <= 0) continue;
            size_t at = samples.size();
            // False stops the reading loop; the sound gathered so far is kept and still counts as
            // success.
            if (at + size_t(room) * size_t(channels) > limit) return false;
            samples.resize(at + size_t(room) * size_t(channels));
            uint8_t* out8 = reinterpret_cast<uint8_t*>(samples.data() + at);
            int got = f_->swr_convert(k.s, &out8, room, const_cast<const uint8_t**>(k.fr->extended_data), k.fr->nb_samples);
            samples.resize(at + size_t(std::max(0, got)) * size_t(channels));
        }
        return true;
    };
    while (f_->av_read_frame(fmt, k.p) >= 0) {
        if (k.p->stream_index == index && f_->avcodec_send_packet(k.c, k.p) >= 0 && !drain()) {
            f_->av_packet_unref(k.p);
            break;
        }
        f_->av_packet_unref(k.p);
    }
    // The null packet releases the frames the codec still holds back.
    f_->avcodec_send_packet(k.c, nullptr);
    drain();
    return !samples.empty();
}

}  // namespace veka
