#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace veka {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

/// A picture in memory (RGBA, 8 bits per channel, first row at the top). Backends upload it when
/// `version` changes; `gpuHandle` is theirs. A picture the game loads is decoded when first drawn or read and
/// drops its pixels once a backend holds it (`releaseAfterUpload`); reading them afterwards decodes the file
/// again. Pictures made in code, and video frames, keep theirs.
class Texture {
public:
    Texture(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The picture at `path` under `assets/` (".png", ".jpg"…, without extension), or a generated
    /// placeholder when no file exists or the file cannot be read. Cached.
    static std::shared_ptr<Texture> Load(const std::string& path);
    /// Reads a picture file; null (and a log line) when it is missing or damaged. `decodeNow` false reads the
    /// header only: the pixels are decoded when first drawn or read, so a scene's pictures are never all
    /// decoded side by side (a picture damaged past its header then shows a placeholder's tint).
    static std::shared_ptr<Texture> FromFile(const std::string& file, bool decodeNow = true);
    /// The file picture of `source` resampled to `width` × `height` (each pixel the coverage-weighted mean of the
    /// area it covers), read from the file row by row when needed, so that the whole picture is never decoded for it.
    static std::shared_ptr<Texture> Scaled(const Texture& source, int width, int height);
    /// A tinted shape with the last word of `path` written on it.
    static std::shared_ptr<Texture> Placeholder(const std::string& path, int width = 128, int height = 128);
    /// Registers the loader used by `Resources::Load<Texture>`.
    static void InstallLoader();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    bool isPlaceholder() const { return placeholder_; }

    /// The pixels; decoded from the file when not held (zeros for a picture made in code).
    uint8_t* data() { return EnsurePixels(); }
    const uint8_t* data() const { return EnsurePixels(); }
    bool hasPixels() const { return pixels_ != nullptr; }
    /// The pixels come from a file that is still readable: they can be read in rows without being held.
    bool readsFromFile() const { return !file_.empty(); }
    using RowBlock = std::function<void(int y, int rows, const uint8_t* rgba)>;
    /// Hands the pixels over in blocks of at most `rows` rows from the top, decoding the file block by block when
    /// they are not held. A picture found damaged part way is handed over again from the top, as its grey tint.
    /// `width` × `height` (smaller) resamples a picture read from its file; held pixels come at their own size.
    void ReadRows(int rows, const RowBlock& take, int width = 0, int height = 0) const;
    /// Frees the pixels, for pictures that are only drawn once a backend holds them.
    void ReleasePixels() const { pixels_.reset(); }
    /// Called by a backend once it holds the current version: the pixels go when nothing reads them back.
    void Uploaded() const;
    /// A reader is done with pixels decoded again after a release: they go again once the backend holds them.
    void DoneReading() const;
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    void Fill(const Color& c);
    /// Resizes the storage (contents undefined) and bumps the version.
    void Resize(int width, int height);
    /// Marks the pixels as changed so that backends upload them again.
    void Apply() { ++version; }

    FilterMode filterMode = FilterMode::Bilinear;
    /// The pixels are dropped after an upload (set for pictures read from files, text and interface copies).
    bool releaseAfterUpload = false;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    uint64_t version = 1;
    /// Backend object (texture name) and the version it holds.
    mutable uint32_t gpuHandle = 0;
    mutable uint64_t gpuVersion = 0;
    /// The size the backend holds, smaller than the picture's when it is never drawn that large.
    mutable int gpuWidth = 0;
    mutable int gpuHeight = 0;
    /// Set by a drawing backend: frees the backend object of a texture that goes away.
    static inline void (*releaseGpu)(uint32_t handle) = nullptr;

private:
    Texture() : width_(1), height_(1) {}
    struct FreePixels {
        void operator()(uint8_t* p) const;
    };
    using PixelBuffer = std::unique_ptr<uint8_t[], FreePixels>;
    uint8_t* EnsurePixels() const;
    bool DecodeRows(int width, int height, int rows, const RowBlock& take) const;
    uint8_t* MarkUnreadable() const;
    size_t byteCount() const { return size_t(width_) * size_t(height_) * 4; }

    int width_;
    int height_;
    /// Allocated with malloc, so that a decoder's own buffer is taken over without a copy. A cache of the
    /// file's picture once released, hence mutable.
    mutable PixelBuffer pixels_;
    /// The file the pixels come from, read when they are needed; cleared when it turns out unreadable.
    mutable std::string file_;
    /// The size of the file's picture, which reading resamples to this texture's.
    int fileWidth_ = 0;
    int fileHeight_ = 0;
    std::string name_;
    mutable bool placeholder_ = false;
};

}  // namespace veka
