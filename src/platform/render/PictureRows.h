#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veka {

/// A picture file read one RGBA row at a time from the top, so that no whole decoded copy is ever held.
/// PNG files (not interlaced) are inflated as they are read; other files and interlaced PNGs are decoded whole
/// and handed out row by row.
class PictureRows {
public:
    PictureRows();
    ~PictureRows();
    PictureRows(const PictureRows&) = delete;
    PictureRows& operator=(const PictureRows&) = delete;

    /// Reads the header; false (and `error()`) when the file is missing, damaged or of an unknown kind.
    bool Open(const std::string& file);
    int width() const { return width_; }
    int height() const { return height_; }
    /// The next row as `width()` RGBA pixels; false (and `error()`) once the data runs out or turns out damaged.
    bool Next(uint8_t* rgba);
    const std::string& error() const { return error_; }

private:
    bool OpenPng();
    bool Inflate(uint8_t* out, size_t size);
    void Expand(const uint8_t* row, uint8_t* rgba) const;
    bool Fail(std::string why);

    std::vector<uint8_t> file_;
    std::string error_;
    int width_ = 0;
    int height_ = 0;
    int row_ = 0;
    // PNG rows as stored: one filter byte, then `stride_` bytes.
    int depth_ = 8;
    int colorType_ = 0;
    int pixelBytes_ = 1;
    size_t stride_ = 0;
    std::vector<uint8_t> current_, previous_;
    uint8_t palette_[256][4] = {};
    bool keyed_ = false;
    uint16_t key_[3] = {};
    size_t chunkLeft_ = 0;
    size_t at_ = 0;
    struct Stream;
    std::unique_ptr<Stream> zs_;
    // Whole pictures from the general decoder.
    uint8_t* whole_ = nullptr;
};

}  // namespace veka
