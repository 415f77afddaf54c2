/*
 * Plays MP4 files in the browser by letting a video element decode them and copying its pictures
 * into a texture. Open reads the file, takes size and length from its boxes through ReadHeader and
 * Walk, and only then creates the element. The page keeps its elements in a table under numbers
 * starting at 1, so 0 in element_ means there is none. ShowFrameAt passes the wanted time and the
 * texture's memory to the page, which plays, seeks and copies as needed; Rewind and the destructor
 * use the same number.
 */
#include "platform/video/web/WebVideoDecoder.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/render/Texture.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page side: one video element per open decoder, fed from the file's bytes; a picture is drawn into a
// 2D canvas and read back. An element that is no longer asked for pictures (the player paused) pauses.
EM_JS(int, veka_video_open, (const char* path), {
    var bytes = FS.readFile(UTF8ToString(path));
    var all = Module["vekaVideos"] || (Module["vekaVideos"] = {next : 1});
    var v = document.createElement("video");
    var entry = {video : v, url : URL.createObjectURL(new Blob([bytes], {type : "video/mp4"})), shown : -1, asked : 0};
    v.playsInline = true;
    v.preload = "auto";
    v.src = entry.url;
    entry.watch = setInterval(function() {
        // The check runs every 100 ms, so the element pauses roughly 250 to 350 ms after the last
        // request; the next request starts it again.
        if (!v.paused && performance.now() - entry.asked > 250) v.pause();
    }, 100);
    var id = all.next++;
    all[id] = entry;
    return id;
});

// Returns 1 when a new picture was written to `pixels`, 0 when there is nothing new yet, and -1
// when the element is gone or reports an error. The element runs on its own clock and is moved
// only when more than 0.25 s off: asked for 10.0, it is left alone at 10.2 but set back from 10.3.
// `pixels` must hold width * height * 4 bytes.
EM_JS(int, veka_video_frame, (int id, double seconds, uint8_t* pixels, int width, int height), {
    var e = Module["vekaVideos"][id];
    if (!e || e.video.error) return -1;
    var v = e.video;
    e.asked = performance.now();
    if (v.paused && !v.ended && !e.starting) {
        // Sound may not start before the player's first touch: the picture then plays without it.
        e.starting = true;
        // play() finishes later, so `starting` keeps the following requests from calling it again
        // meanwhile; it is cleared on success and after the muted attempt, whatever its outcome.
        v.play().then(function() { e.starting = false; }, function() {
            v.muted = true;
            v.play().then(function() { e.starting = false; }, function() { e.starting = false; });
        });
    }
    if (v.readyState >= 1 && Math.abs(v.currentTime - seconds) > 0.25) v.currentTime = seconds;
    if (v.readyState < 2 || e.shown === v.currentTime) return 0;
    if (!e.canvas) {
        // The canvas is made with the first picture and reused. willReadFrequently asks the
        // browser for a canvas suited to reading pixels back each time.
        e.canvas = document.createElement("canvas");
        e.canvas.width = width;
        e.canvas.height = height;
        e.context = e.canvas.getContext("2d", {willReadFrequently : true});
    }
    e.context.drawImage(v, 0, 0, width, height);
    HEAPU8.set(e.context.getImageData(0, 0, width, height).data, pixels);
    e.shown = v.currentTime;
    return 1;
});

EM_JS(int, veka_video_error, (int id), {
    var e = Module["vekaVideos"][id];
    return e && e.video.error ? e.video.error.code : 0;
});

// -1 matches no playback position, so the picture at time 0 counts as new again.
EM_JS(void, veka_video_rewind, (int id), {
    var e = Module["vekaVideos"][id];
    if (!e) return;
    e.video.currentTime = 0;
    e.shown = -1;
});

// The timer must be stopped, or it would keep the element alive. Dropping the source and calling
// load() makes the element let go of the media before its blob URL is revoked.
EM_JS(void, veka_video_close, (int id), {
    var e = Module["vekaVideos"][id];
    if (!e) return;
    clearInterval(e.watch);
    e.video.pause();
    e.video.removeAttribute("src");
    e.video.load();
    URL.revokeObjectURL(e.url);
    delete Module["vekaVideos"][id];
});
#else
// Built only for the browser; these keep the file compilable elsewhere.
static int veka_video_open(const char*) { return 0; }
static int veka_video_frame(int, double, uint8_t*, int, int) { return -1; }
static int veka_video_error(int) { return 0; }
static void veka_video_rewind(int) {}
static void veka_video_close(int) {}
#endif

namespace veka {

namespace {

// Reads a big-endian number; the caller checks that four bytes are there. The cast to uint8_t
// keeps bytes from 0x80 up from being sign-extended into the higher ones.
uint32_t Be32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}
uint64_t Be64(const std::string& b, size_t at) { return uint64_t(Be32(b, at)) << 32 | Be32(b, at + 4); }

// Walks the boxes in [begin, end), into the containers that lead to the movie and track headers.
bool Walk(const std::string& b, size_t begin, size_t end, int depth, WebVideoDecoder::Header& h, bool& sawMovie) {
    // Limits the recursion, since the nesting depth comes from the file.
    if (depth > 8) return false;
    size_t at = begin;
    while (at + 8 <= end) {
        uint64_t size = Be32(b, at);
        const std::string type = b.substr(at + 4, 4);
        size_t body = at + 8;
        // A size of 1 means the real size follows the type as 64 bits; 0 means the box reaches to
        // the end of the enclosing range.
        if (size == 1) {
            if (at + 16 > end) return false;
            size = Be64(b, at + 8);
            body = at + 16;
        } else if (size == 0) {
            size = end - at;
        }
        // A box must cover at least its own header and fit into its parent. This also guarantees
        // that `at` moves forward, and comparing with `end - at` avoids an overflow from a huge
        // 64-bit size.
        if (size < body - at || size > end - at) return false;
        const size_t boxEnd = at + size_t(size);
        if (type == "moov" || type == "trak" || type == "mdia") {
            if (!Walk(b, body, boxEnd, depth + 1, h, sawMovie)) return false;
        } else if (type == "mvhd" && body + 32 <= boxEnd) {
            sawMovie = true;
            const bool v1 = b[body] == 1;
            // Version 1 stores its two dates in 8 bytes instead of 4, which moves the scale from
            // 12 to 20 and the length from 16 to 24. A scale of 1000 and a length of 12500 give
            // 12.5 s.
            const uint32_t scale = Be32(b, body + (v1 ? 20 : 12));
            const uint64_t length = v1 ? Be64(b, body + 24) : Be32(b, body + 16);
            if (scale > 0) h.duration = double(length) / double(scale);
        } else if (type == "tkhd") {
            const size_t sizeAt = body + (b[body] == 1 ? 88 : 76);
            if (sizeAt + 8 <= boxEnd && h.width == 0) {
                // Sizes are 16.16 fixed point: 0x02800000 >> 16 is 640. Sound tracks usually carry
                // width 0, so the search goes on until a track has a width.
                h.width = int(Be32(b, sizeAt) >> 16);
                h.height = int(Be32(b, sizeAt + 4) >> 16);
            }
        }
        at = boxEnd;
    }
    return true;
}

}  // namespace

bool WebVideoDecoder::ReadHeader(const std::string& bytes, Header& header, std::string& error) {
    header = {};
    bool sawMovie = false;
    // Well-formed boxes are not enough: without a movie header the file is refused as well.
    if (!Walk(bytes, 0, bytes.size(), 0, header, sawMovie) || !sawMovie) {
        error = "not a readable MP4 file";
        return false;
    }
    constexpr int kLargest = 8192;
    if (header.width <= 0 || header.height <= 0 || header.width > kLargest || header.height > kLargest) {
        error = "no picture of a usable size";
        return false;
    }
    if (!(header.duration > 0)) {
        error = "no length";
        return false;
    }
    return true;
}

WebVideoDecoder::~WebVideoDecoder() {
    if (element_) veka_video_close(element_);
}

void WebVideoDecoder::Install() {
    VideoDecoder::SetFactory([] { return std::make_unique<WebVideoDecoder>(); });
}

bool WebVideoDecoder::Open(const std::string& file, std::string& error) {
    file_ = file;
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    // Inserting an empty buffer sets the stream's fail bit, so an empty file is refused here too.
    if (!in || !(bytes << in.rdbuf())) {
        error = "Cannot open video " + file;
        return false;
    }
    Header h;
    std::string why;
    if (!ReadHeader(bytes.str(), h, why)) {
        error = "Video " + file + ": " + why;
        return false;
    }
    width_ = h.width;
    height_ = h.height;
    duration_ = h.duration;
    // The page reads the file again by its path. The element comes last, so a refused header
    // leaves none behind.
    element_ = veka_video_open(file.c_str());
    if (!element_) {
        error = "No video element for " + file;
        return false;
    }
    return true;
}

bool WebVideoDecoder::ShowFrameAt(double seconds, Texture& target) {
    if (failed_) return false;
    // The size must be right before the call, because the page writes straight into the texture's
    // memory.
    if (target.width() != width_ || target.height() != height_) target.Resize(width_, height_);
    const int shown = veka_video_frame(element_, seconds, target.data(), width_, height_);
    if (shown < 0) {
        // Failure is final: later calls return at once without asking the page.
        failed_ = true;
        error_ = "the browser cannot play " + file_ + " (media error " + std::to_string(veka_video_error(element_)) + ")";
        return false;
    }
    if (shown > 0) target.Apply();
    return shown > 0;
}

void WebVideoDecoder::Rewind() { veka_video_rewind(element_); }

bool WebVideoDecoder::DecodeAudio(std::vector<int16_t>&, int&, int&) { return false; }

}  // namespace veka
