/*
 * Opens the FFmpeg shared libraries at run time and fills one table of function pointers from
 * them. The first call to Get does the loading through Load; later calls return the same table or
 * the same failure. Callers receive the table only when every library and function was found, so
 * they need no null checks on single entries.
 */
#include "platform/video/ffmpeg/FfmpegLibrary.h"

#include <dlfcn.h>

#include <libavutil/avutil.h>

#include "platform/services/Log.h"

namespace veka {

namespace {

// The major version is expanded before it is turned into text, so avutil with major 58 gives
// "libavutil.so.58". The headers' struct layouts hold only within one major version.
#define VEKA_SONAME(lib, major) "lib" #lib ".so." AV_STRINGIFY(major)

/// Loads the libraries of the headers the game was built with (their major versions name the files).
bool Load(FfmpegLibrary& f, std::string& error) {
    // Libraries come before those that depend on them, avutil first. The handle indexes below rely
    // on this order.
    const char* const files[] = {VEKA_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR),
                                 VEKA_SONAME(swresample, LIBSWRESAMPLE_VERSION_MAJOR),
                                 VEKA_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR),
                                 VEKA_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR),
                                 VEKA_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR)};
    void* handles[5] = {};
    for (int i = 0; i < 5; ++i) {
        handles[i] = dlopen(files[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            const char* why = dlerror();
            error = why ? why : files[i];
            return false;
        }
    }
    void* const avutil = handles[0];
    void* const swresample = handles[1];
    void* const swscale = handles[2];
    void* const avcodec = handles[3];
    void* const avformat = handles[4];
    bool ok = true;
    // Casts each symbol to the type of the field it fills, which comes from the FFmpeg headers.
    // Only the first missing name is kept as the error; the remaining lookups still run.
    auto bind = [&](auto& fn, void* lib, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
        if (!fn && ok) {
            ok = false;
            error = std::string("no function ") + name;
        }
    };
// One name serves as both field and symbol, so the two cannot drift apart.
#define VEKA_BIND(lib, name) bind(f.name, lib, #name)
    VEKA_BIND(avformat, avformat_open_input);
    VEKA_BIND(avformat, avformat_find_stream_info);
    VEKA_BIND(avformat, av_find_best_stream);
    VEKA_BIND(avformat, av_guess_frame_rate);
    VEKA_BIND(avformat, av_read_frame);
    VEKA_BIND(avformat, av_seek_frame);
    VEKA_BIND(avformat, avformat_close_input);
    VEKA_BIND(avcodec, avcodec_alloc_context3);
    VEKA_BIND(avcodec, avcodec_parameters_to_context);
    VEKA_BIND(avcodec, avcodec_open2);
    VEKA_BIND(avcodec, avcodec_send_packet);
    VEKA_BIND(avcodec, avcodec_receive_frame);
    VEKA_BIND(avcodec, avcodec_flush_buffers);
    VEKA_BIND(avcodec, avcodec_free_context);
    VEKA_BIND(avcodec, av_packet_alloc);
    VEKA_BIND(avcodec, av_packet_free);
    VEKA_BIND(avcodec, av_packet_unref);
    VEKA_BIND(avutil, av_frame_alloc);
    VEKA_BIND(avutil, av_frame_free);
    VEKA_BIND(avutil, av_strerror);
    VEKA_BIND(avutil, av_log_set_level);
    VEKA_BIND(avutil, av_channel_layout_default);
    VEKA_BIND(swscale, sws_getCachedContext);
    VEKA_BIND(swscale, sws_scale);
    VEKA_BIND(swscale, sws_freeContext);
    VEKA_BIND(swresample, swr_alloc_set_opts2);
    VEKA_BIND(swresample, swr_init);
    VEKA_BIND(swresample, swr_free);
    VEKA_BIND(swresample, swr_get_out_samples);
    VEKA_BIND(swresample, swr_convert);
#undef VEKA_BIND
    return ok;
}

}  // namespace

const FfmpegLibrary* FfmpegLibrary::Get(std::string& error) {
    // Loaded once per process; a failure is kept too, so that every video reports the same message.
    static FfmpegLibrary library;
    static std::string failure;
    // The initialiser of a static local runs once even when threads call together, so the warning
    // is logged at most once. The table and message are declared above it because it fills them.
    static const bool loaded = [] {
        if (!Load(library, failure)) {
            Log::Warning("Video decoding is unavailable: " + failure);
            return false;
        }
        // Possible only after binding, since this call itself goes through the table. The level
        // applies to FFmpeg's logging in the whole process.
        library.av_log_set_level(AV_LOG_ERROR);
        return true;
    }();
    // On success the caller's string is left untouched.
    if (!loaded) error = failure;
    return loaded ? &library : nullptr;
}

}  // namespace veka
