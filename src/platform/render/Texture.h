#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace veka {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

/// A picture in memory (RGBA, 8 bits per channel, first row at the top). Backends upload it when
/// `version` changes; `gpuHandle` is theirs.
class Texture {
public:
    Texture(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The picture at `path` under `assets/` (".png", ".jpg"…, without extension), or a generated
    /// placeholder when no file exists or the file cannot be read. Cached.
    static std::shared_ptr<Texture> Load(const std::string& path);
    /// Reads a picture file; null (and a log line) when it is missing or damaged.
    static std::shared_ptr<Texture> FromFile(const std::string& file);
    /// A tinted shape with the last word of `path` written on it.
    static std::shared_ptr<Texture> Placeholder(const std::string& path, int width = 128, int height = 128);
    /// Registers the loader used by `Resources::Load<Texture>`.
    static void InstallLoader();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    bool isPlaceholder() const { return placeholder_; }

    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    void Fill(const Color& c);
    /// Resizes the storage (contents undefined) and bumps the version.
    void Resize(int width, int height);
    /// Marks the pixels as changed so that backends upload them again.
    void Apply() { ++version; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    uint64_t version = 1;
    /// Backend object (texture name) and the version it holds.
    mutable uint32_t gpuHandle = 0;
    mutable uint64_t gpuVersion = 0;
    /// Set by a drawing backend: frees the backend object of a texture that goes away.
    static inline void (*releaseGpu)(uint32_t handle) = nullptr;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    std::string name_;
    bool placeholder_ = false;
};

}  // namespace veka
