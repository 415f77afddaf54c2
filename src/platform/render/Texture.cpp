/*
 * Keeps a picture as RGBA pixels in memory, or as just a file name and size until the pixels are
 * needed. EnsurePixels decodes into a kept buffer, while ReadRows can stream blocks of rows,
 * shrunk if asked, without keeping them; both go through DecodeRows, which reads from PictureRows.
 * Uploaded and DoneReading let go of pixels when releaseAfterUpload allows it, but leave
 * placeholders alone. Load goes through the Resources loader, which reads only the header and
 * answers a missing or unreadable picture with a drawn placeholder.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/render/PictureRows.h"
#include "platform/render/TextStamp.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>

namespace veka {

namespace {
// Adding 0.5 rounds to nearest instead of down: 0.5 becomes 128. The clamp comes first because
// converting an out-of-range float to a byte is undefined.
uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
// Pictures larger than this are refused: a damaged header must not ask for gigabytes.
constexpr int kMaxSide = 8192;
}  // namespace

// The buffers come from malloc and calloc, so they must go back through free and not delete.
void Texture::FreePixels::operator()(uint8_t* p) const { std::free(p); }

Texture::Texture(int width, int height) { Resize(width, height); }

Texture::~Texture() {
    if (gpuHandle && releaseGpu) releaseGpu(gpuHandle);
}

// Drops the old pixels and starts with transparent black; sides below 1 become 1. The new version
// number marks an earlier upload as out of date.
void Texture::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.reset(static_cast<uint8_t*>(std::calloc(byteCount(), 1)));
    if (!pixels_) throw std::bad_alloc();
    ++version;
}

namespace {
/// Area resampling to fewer pixels along one side: each source pixel goes to the output pixel `to[i]` with the
/// share `share[i]` of itself, and the rest (if any) to the next one.
struct Shares {
    std::vector<int> to;
    std::vector<float> share;
    // Needs count <= from, so that a source pixel touches two outputs at most. From 5 to 2 the
    // step is 2.5: pixels 0 and 1 go wholly to output 0, pixel 2 gives half to each, and pixels 3
    // and 4 go to output 1.
    Shares(int from, int count) : to(size_t(from)), share(size_t(from)) {
        const double step = double(from) / double(count);
        for (int i = 0; i < from; ++i) {
            const int t = std::min(count - 1, int(i / step));
            to[size_t(i)] = t;
            // The last output takes its pixels whole, so a share below 1 means that a next output
            // exists. DecodeRows relies on this when it writes to the next pixel without a bounds
            // check.
            share[size_t(i)] = t + 1 >= count ? 1.f : float(std::min(1.0, (t + 1) * step - i));
        }
    }
};
}  // namespace

// Passes the picture to `take` in blocks of up to `rows` rows, each with its first row, its row
// count and its pixels. The pixels hold only during the call, as the buffer is reused. On a false
// return some blocks may already have been passed on. The size asked for must not exceed the
// file's.
bool Texture::DecodeRows(int width, int height, int rows, const RowBlock& take) const {
    PictureRows in;
    if (!in.Open(file_)) {
        Log::Warning("Picture unreadable: " + file_ + " (" + in.error() + ")");
        return false;
    }
    // The texture's size was set from the header read earlier; a file replaced since then would no
    // longer fit it.
    if (in.width() != fileWidth_ || in.height() != fileHeight_) {
        Log::Warning("Picture changed size on disk: " + file_);
        return false;
    }
    const size_t w = size_t(width), inW = size_t(in.width());
    rows = std::clamp(rows, 1, height);
    std::vector<uint8_t> line(inW * 4), out(w * 4 * size_t(rows));
    int filled = 0, first = 0;
    // Called after row y is written into slot `filled`. The last block may be short: 100 rows in
    // blocks of 64 go out as 0 to 63, then 64 to 99.
    auto emit = [&](int y) {
        if (++filled == rows || y + 1 == height) {
            take(first, filled, out.data());
            first = y + 1;
            filled = 0;
        }
    };
    auto fail = [&] {
        Log::Warning("Picture unreadable: " + file_ + " (" + in.error() + ")");
        return false;
    };
    // At full size rows are decoded straight into the outgoing block, with no resampling and no
    // extra copy.
    if (width == in.width() && height == in.height()) {
        for (int y = 0; y < height; ++y) {
            if (!in.Next(out.data() + size_t(filled) * w * 4)) return fail();
            emit(y);
        }
        return true;
    }
    // Colour weighted by coverage, and coverage, per output pixel: of a source row, of the output row being made
    // and of the next one. Every output pixel covers the same area.
    const Shares across(in.width(), width), down(in.height(), height);
    // Turns summed coverage into an average. Halving both sides gives 0.25, so four opaque pixels
    // sum to 1020 and come out as 255.
    const float perArea = float(double(width) / in.width() * double(height) / in.height());
    std::vector<float> row(w * 4), current(w * 4), next(w * 4);
    int y = 0;
    // Writes the finished output row, then moves on: what source rows already gave to the row
    // below becomes the current sum, and the row after that starts from zero.
    auto finish = [&] {
        uint8_t* q = out.data() + size_t(filled) * w * 4;
        for (size_t x = 0; x < w; ++x, q += 4) {
            const float* s = &current[x * 4];
            // Weighted by coverage, so that see-through edges do not darken.
            const float alpha = s[3], inverse = alpha > 0.f ? 1.f / alpha : 0.f;
            // Dividing by the summed alpha gives the colour back. A red pixel of 255 beside a
            // fully transparent one stays 255 red; only the alpha drops, to 128 when the width is
            // halved.
            for (int c = 0; c < 3; ++c) q[c] = uint8_t(std::min(255.f, s[c] * inverse + 0.5f));
            q[3] = uint8_t(std::min(255.f, alpha * perArea + 0.5f));
        }
        emit(y);
        ++y;
        std::swap(current, next);
        std::fill(next.begin(), next.end(), 0.f);
    };
    for (int sy = 0; sy < in.height(); ++sy) {
        if (!in.Next(line.data())) return fail();
        const uint8_t* p = line.data();
        if (inW % w == 0) {
            // A whole number of source pixels to each output pixel (the interface's halvings): no shares.
            const size_t block = inW / w;
            for (size_t x = 0; x < w; ++x) {
                // Whole numbers can't overflow here: a product is at most 255 * 255, and with 8192
                // pixels in a row the sum stays near 533 million.
                uint32_t sum[4] = {};
                for (size_t i = 0; i < block; ++i, p += 4) {
                    const uint32_t a = p[3];
                    sum[0] += p[0] * a;
                    sum[1] += p[1] * a;
                    sum[2] += p[2] * a;
                    sum[3] += a;
                }
                for (int c = 0; c < 4; ++c) row[x * 4 + size_t(c)] = float(sum[c]);
            }
        } else {
            std::fill(row.begin(), row.end(), 0.f);
        }
        // The second condition skips this loop when the exact path above has already filled the
        // row and moved p to its end.
        for (size_t sx = 0; sx < inW && inW % w != 0; ++sx, p += 4) {
            const float a = p[3], k = across.share[sx];
            const float px[4] = {p[0] * a, p[1] * a, p[2] * a, a};
            float* o = &row[size_t(across.to[sx]) * 4];
            for (int c = 0; c < 4; ++c) o[c] += k * px[c];
            if (k < 1.f)
                for (int c = 0; c < 4; ++c) o[4 + c] += (1.f - k) * px[c];
        }
        while (down.to[size_t(sy)] > y) finish();
        // Source rows are shared out like pixels within a row. Before this, finish has closed the
        // output rows that this source row no longer reaches, so `current` is the one it starts
        // in.
        const float k = down.share[size_t(sy)];
        for (size_t i = 0; i < row.size(); ++i) current[i] += k * row[i];
        if (k < 1.f)
            for (size_t i = 0; i < row.size(); ++i) next[i] += (1.f - k) * row[i];
    }
    while (y < height) finish();
    return true;
}

uint8_t* Texture::MarkUnreadable() const {
    // The placeholder's grey tint, so that a picture lost past its header still shows where it stands.
    Log::Warning("picture " + file_ + " cannot be read; a placeholder stands in for it");
    pixels_.reset(static_cast<uint8_t*>(std::malloc(byteCount())));
    if (!pixels_) throw std::bad_alloc();
    const uint8_t px[4] = {150, 150, 150, 255};
    for (size_t i = 0, n = byteCount(); i < n; i += 4) std::memcpy(pixels_.get() + i, px, 4);
    // With the name gone no later read tries the file again, and the placeholder flag keeps the
    // grey pixels from being released, since nothing could bring them back.
    file_.clear();
    placeholder_ = true;
    return pixels_.get();
}

// Returns the held pixels, or makes them: transparent black when there is no file, the decoded
// file, or grey when decoding fails. The result is at the texture's own size, which Scaled may
// have set below the file's.
uint8_t* Texture::EnsurePixels() const {
    if (pixels_) return pixels_.get();
    if (file_.empty()) {
        pixels_.reset(static_cast<uint8_t*>(std::calloc(byteCount(), 1)));
        if (!pixels_) throw std::bad_alloc();
        return pixels_.get();
    }
    // Decoded straight into the buffer that is kept.
    PixelBuffer pixels(static_cast<uint8_t*>(std::malloc(byteCount())));
    if (!pixels) throw std::bad_alloc();
    const size_t row = size_t(width_) * 4;
    // Blocks of 64 rows keep the extra buffer small, at most 2 MiB for a width of 8192. pixels_ is
    // set only after the last row, so a failed decode never leaves half a picture there.
    if (!DecodeRows(width_, height_, 64, [&](int y, int rows, const uint8_t* p) {
            std::memcpy(pixels.get() + size_t(y) * row, p, size_t(rows) * row);
        }))
        return MarkUnreadable();
    pixels_ = std::move(pixels);
    return pixels_.get();
}

// Reads from the file without keeping pixels when none are held. The width and height asked for
// count only then, never enlarge, and mean the texture's own size when 0. If decoding fails
// partway, `take` is called again from row 0 with the grey placeholder at the texture's own size,
// so it must cope with a restart and a different size.
void Texture::ReadRows(int rows, const RowBlock& take, int width, int height) const {
    const bool fromFile = !pixels_ && !file_.empty();
    const int w = fromFile && width > 0 ? std::min(width, width_) : width_;
    const int h = fromFile && height > 0 ? std::min(height, height_) : height_;
    if (fromFile && DecodeRows(w, h, std::clamp(rows, 1, h), take)) return;
    // Held pixels, or the grey tint of a picture that turned out damaged: at its own size.
    const uint8_t* p = pixels_ ? pixels_.get() : (file_.empty() ? EnsurePixels() : MarkUnreadable());
    const size_t row = size_t(width_) * 4;
    rows = std::clamp(rows, 1, height_);
    for (int y = 0; y < height_; y += rows) take(y, std::min(rows, height_ - y), p + size_t(y) * row);
}

// Decodes nothing: the copy refers to the same file and is resampled when read. Only the file name
// is carried over, not pixels, so the source has to come from a file. The file's own size is
// copied too, because DecodeRows checks it.
std::shared_ptr<Texture> Texture::Scaled(const Texture& source, int width, int height) {
    auto tex = std::shared_ptr<Texture>(new Texture());
    tex->width_ = std::clamp(width, 1, source.width_);
    tex->height_ = std::clamp(height, 1, source.height_);
    tex->file_ = source.file_;
    tex->fileWidth_ = source.fileWidth_;
    tex->fileHeight_ = source.fileHeight_;
    tex->name_ = source.name_;
    tex->filterMode = source.filterMode;
    tex->wrapMode = source.wrapMode;
    tex->releaseAfterUpload = true;
    return tex;
}

void Texture::Uploaded() const {
    // Remembers which version the GPU holds, so that DoneReading can tell whether later changes
    // are still waiting.
    gpuVersion = version;
    if (releaseAfterUpload && !placeholder_) ReleasePixels();
}

void Texture::DoneReading() const {
    if (!releaseAfterUpload || placeholder_) return;
    // Pixels changed since the last upload may exist nowhere else, so once there is a GPU copy
    // they go only when the versions match.
    const bool held = gpuHandle && gpuVersion == version;
    // A picture from a file may go before its first upload too: it is read again when drawn.
    if (held || (!file_.empty() && !gpuHandle)) ReleasePixels();
}

// A position outside is moved to the nearest edge pixel, whereas SetPixel ignores it.
Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// Leaves the version alone, unlike Fill, so that many pixels can be set as one change; Placeholder
// calls Apply once when it is done.
void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture::Fill(const Color& c) {
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    uint8_t* p = data();
    for (size_t i = 0, n = byteCount(); i < n; i += 4) std::memcpy(p + i, px, 4);
    ++version;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& file, bool decodeNow) {
    int w = 0, h = 0;
    // Reads the header only, so the size can be refused before memory is set aside for pixels.
    if (int n = 0; !stbi_info(file.c_str(), &w, &h, &n)) {
        Log::Warning("Picture unreadable: " + file + " (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        Log::Warning("Picture too large: " + file);
        return nullptr;
    }
    auto tex = std::shared_ptr<Texture>(new Texture());
    tex->width_ = tex->fileWidth_ = w;
    tex->height_ = tex->fileHeight_ = h;
    tex->file_ = file;
    tex->releaseAfterUpload = true;
    auto slash = file.find_last_of('/');
    auto dot = file.find_last_of('.');
    // Takes what lies between the last slash and the last dot: "pics/tree.png" gives "tree".
    // Without a slash, npos + 1 wraps to 0, and the length is simply the dot's position.
    tex->name_ = file.substr(slash == std::string::npos ? 0 : slash + 1,
                             dot == std::string::npos ? std::string::npos : dot - (slash + 1));
    // A caller that decodes now gets null for a damaged file. Otherwise the damage shows only at
    // the first read, as a grey picture.
    if (decodeNow) {
        tex->EnsurePixels();
        if (tex->placeholder_) return nullptr;
    }
    return tex;
}

std::shared_ptr<Texture> Texture::Placeholder(const std::string& path, int width, int height) {
    auto tex = std::make_shared<Texture>(width, height);
    tex->placeholder_ = true;
    std::string word = path;
    if (auto slash = word.find_last_of('/'); slash != std::string::npos) word = word.substr(slash + 1);
    tex->name_ = word;
    // Hue from the path so that different pictures read differently.
    size_t hash = std::hash<std::string>{}(path);
    // Six sections of the colour circle: a hash remainder of 90 gives hue 1.5 and x 0.5, hence the
    // green-yellow {0.5, 1, 0}.
    float hue = float(hash % 360) / 60.f;
    float x = 1.f - std::fabs(std::fmod(hue, 2.f) - 1.f);
    Color tint;
    switch (int(hue)) {
        case 0: tint = {1, x, 0, 1}; break;
        case 1: tint = {x, 1, 0, 1}; break;
        case 2: tint = {0, 1, x, 1}; break;
        case 3: tint = {0, x, 1, 1}; break;
        case 4: tint = {x, 0, 1, 1}; break;
        default: tint = {1, 0, x, 1}; break;
    }
    tint = Color::Lerp(tint, Color{0.35f, 0.35f, 0.35f, 1}, 0.35f);
    const float r = std::min(width, height) * 0.18f;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            // Rounded rectangle with a darker rim.
            float dx = std::max({r - px, 0.f, px - (width - 1 - r)});
            float dy = std::max({r - py, 0.f, py - (height - 1 - r)});
            // Distance from the rectangle inset by r, 0 inside it. At 100 by 100, r is 18: the
            // corner pixel is about 25.5 away and stays transparent, while the middle of the left
            // edge is exactly 18 away and is drawn as rim.
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            bool rim = d > r - 3.f || px < 3 || py < 3 || px >= width - 3 || py >= height - 3;
            Color c = rim ? Color{tint.r * 0.5f, tint.g * 0.5f, tint.b * 0.5f, 1} : tint;
            tex->SetPixel(px, py, c);
        }
    TextStamp::Stamp(*tex, word, Color::White());
    tex->Apply();
    return tex;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    // The loader has to be registered before Resources is asked for a texture.
    InstallLoader();
    return Resources::Load<Texture>(path);
}

void Texture::InstallLoader() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Resources::SetLoader<Texture>([](const std::string& path) -> std::shared_ptr<Texture> {
        // Once per path (the cache keeps what this returns): a clear line, and a placeholder in its place.
        if (auto file = Resources::Resolve(path, {"", ".png", ".jpg", ".jpeg", ".tga", ".bmp"})) {
            // Only the header is read here. A file damaged further on passes, and turns grey in
            // MarkUnreadable when its pixels are first needed.
            if (auto tex = FromFile(*file, false)) return tex;
            Log::Warning("picture " + *file + " cannot be read; a placeholder stands in for it");
        } else {
            Log::Warning("no picture \"" + path + "\"; a placeholder stands in for it");
        }
        return Placeholder(path);
    });
}

}  // namespace veka
