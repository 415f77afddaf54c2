#include "platform/render/ScreenCapture.h"

#include <vector>

#include "platform/render/RenderSystem.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace veka {

namespace {
struct Request {
    std::string file;
    std::function<void(const std::string&)> done;
};
std::vector<Request>& Pending() {
    static std::vector<Request> list;
    return list;
}
// Kept between captures so that the pixel memory is reused; the next capture overwrites it.
std::vector<uint8_t>& Pixels() {
    static std::vector<uint8_t> buffer;
    return buffer;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& file, std::function<void(const std::string&)> done) {
    // Nothing will draw a frame: fail now, so that callers waiting for the capture (to show hidden objects
    // again) are not left waiting.
    if (!RenderSystem::Current()) {
        Log::Error("Screenshot not written: " + file + " (no frame)");
        if (done) done(std::string());
        return;
    }
    Pending().push_back({file, std::move(done)});
}

bool ScreenCapture::pending() { return !Pending().empty(); }

bool ScreenCapture::WritePng(const std::string& file, const unsigned char* rgba, int width, int height) {
    // Encoded in memory, then written beside the file and renamed into place: a link there is never followed.
    std::string png;
    const auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
    };
    std::string error;
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4) || !AtomicFile::Write(file, png, &error)) {
        Log::Error("Screenshot not written: " + file + (error.empty() ? "" : " (" + error + ")"));
        return false;
    }
    Log::Info("Screenshot written: " + file);
    return true;
}

bool ScreenCapture::CaptureNow(const std::string& file) {
    auto* system = RenderSystem::Current();
    int w = 0, h = 0;
    if (!system || !system->backend().ReadPixels(Pixels(), w, h)) {
        Log::Error("Screenshot not written: " + file + " (no frame)");
        return false;
    }
    return WritePng(file, Pixels().data(), w, h);
}

void ScreenCapture::ServePending() {
    if (Pending().empty()) return;
    // The list is taken out before any callback runs: a callback may request another screenshot,
    // which then waits for the next call instead of growing the vector being looped over.
    auto requests = std::move(Pending());
    Pending().clear();
    for (auto& r : requests) {
        bool ok = CaptureNow(r.file);
        if (r.done) r.done(ok ? r.file : std::string());
    }
}

}  // namespace veka
