/*
 * Decodes a picture file into RGBA rows, handed out from the top. Open loads the file's bytes,
 * then either walks the PNG chunks up to the first IDAT or has stb_image decode the whole picture.
 * For a PNG each Next call pulls one filtered row through Inflate, undoes its filter with the help
 * of the row before, and widens it with Expand; for a whole picture it copies a row out. Open must
 * succeed before Next is called, and rows can't be skipped or revisited, because the zlib stream
 * and the row filters both build on earlier data.
 */
#include "platform/render/PictureRows.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <stb/stb_image.h>

namespace veka {

namespace {
// Larger pictures are refused: a damaged header must not ask for gigabytes.
constexpr int kMaxSide = 8192;
// 256 MiB. The bound also keeps the file length within an int, which Open casts to for stb_image.
constexpr size_t kMaxFile = size_t(256) << 20;
constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// PNG stores integers with the high byte first: bytes 0, 0, 1, 0 give 256. Each shifted byte is
// widened to unsigned first, so a top byte of 128 or more can't land in a sign bit.
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Picks the neighbour (a left, b above, c above left) closest to a + b - c. With 10, 20 and 15 the
// estimate is 15, so c wins. Ties go to a, then b; the order is part of the PNG format, and
// changing it would corrupt rows.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}
}  // namespace

struct PictureRows::Stream {
    z_stream z{};
    bool open = false;
    ~Stream() {
        // inflateEnd may run only on a stream that inflateInit accepted, so OpenPng sets the flag
        // after that succeeds.
        if (open) inflateEnd(&z);
    }
};

PictureRows::PictureRows() = default;

// Defined here and not in the header because destroying zs_ needs the complete Stream type.
PictureRows::~PictureRows() {
    if (whole_) stbi_image_free(whole_);
}

// The result is always false, so that a caller can record the reason and leave in one statement.
bool PictureRows::Fail(std::string why) {
    error_ = std::move(why);
    return false;
}

bool PictureRows::Open(const std::string& file) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return Fail("cannot be opened");
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    // ftell gives -1 on failure; that has to be caught before the cast, which would turn it into a
    // huge size.
    if (size < 0 || size_t(size) > kMaxFile) {
        std::fclose(f);
        return Fail("too large a file");
    }
    file_.resize(size_t(size));
    const size_t got = file_.empty() ? 0 : std::fread(file_.data(), 1, file_.size(), f);
    std::fclose(f);
    if (got != file_.size()) return Fail("cannot be read");
    const bool png = file_.size() >= 8 && std::memcmp(file_.data(), kSignature, 8) == 0;
    // Byte 28 is the header's interlace flag: 8 signature bytes, 4 of length, 4 of type, then the
    // last of 13 data bytes. Hence at least 29 bytes are needed before it can be read.
    if (png && file_.size() >= 29 && file_[28] == 0) return OpenPng();
    // Anything else (and interlaced PNGs, whose rows come in passes): the general decoder, whole.
    int n = 0;
    const auto* bytes = file_.data();
    const int length = int(file_.size());
    if (!stbi_info_from_memory(bytes, length, &width_, &height_, &n)) return Fail(stbi_failure_reason());
    // Checked on the header's numbers, before the decoder allocates width * height * 4 bytes.
    if (width_ <= 0 || height_ <= 0 || width_ > kMaxSide || height_ > kMaxSide) return Fail("too large a picture");
    whole_ = stbi_load_from_memory(bytes, length, &width_, &height_, &n, 4);
    // The decoded copy replaces the file's bytes; clear alone would keep their memory reserved.
    file_.clear();
    file_.shrink_to_fit();
    if (!whole_) return Fail(stbi_failure_reason());
    return true;
}

bool PictureRows::OpenPng() {
    size_t at = 8;
    bool header = false, sawPalette = false;
    int paletteSize = 0;
    // 12 bytes are the smallest chunk: length, type and checksum, with no data. This also keeps
    // the subtraction below from wrapping around.
    while (at + 12 <= file_.size()) {
        const uint32_t length = Be32(&file_[at]);
        const uint8_t* type = &file_[at + 4];
        const uint8_t* data = &file_[at + 8];
        // A cut file: its picture data is read as far as it goes.
        const bool pictureData = std::memcmp(type, "IDAT", 4) == 0;
        if (length > file_.size() - at - 12 && !(pictureData && length <= kMaxFile))
            return Fail("a chunk runs past the end");
        // The palette, transparency and data branches rely on the colour type and depth, so the
        // header has to be parsed before them.
        if (!header && std::memcmp(type, "IHDR", 4) != 0) return Fail("no header first");
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (header || length != 13) return Fail("a bad header");
            header = true;
            const uint32_t w = Be32(data), h = Be32(data + 4);
            depth_ = data[8];
            colorType_ = data[9];
            // Compared while still unsigned: a width with its top bit set would turn negative as
            // an int and pass the upper limit.
            if (w == 0 || h == 0 || w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide)) return Fail("too large a picture");
            width_ = int(w);
            height_ = int(h);
            if (data[10] != 0 || data[11] != 0) return Fail("an unknown compression or filter");
            int channels = 0;
            switch (colorType_) {
                case 0: channels = 1; break;
                case 2: channels = 3; break;
                case 3: channels = 1; break;
                case 4: channels = 2; break;
                case 6: channels = 4; break;
                default: return Fail("an unknown colour type");
            }
            const bool depthOk = depth_ == 8 || (depth_ == 16 && colorType_ != 3) ||
                                 ((depth_ == 1 || depth_ == 2 || depth_ == 4) && (colorType_ == 0 || colorType_ == 3));
            if (!depthOk) return Fail("an unknown bit depth");
            // Filters work on bytes, so the step to the left neighbour is at least 1 even when
            // pixels share a byte. A row 10 pixels wide at 1 bit takes (10 + 7) / 8 = 2 bytes;
            // 16-bit RGBA has 64 bits a pixel and a step of 8.
            const size_t bits = size_t(channels) * size_t(depth_);
            pixelBytes_ = int(std::max<size_t>(1, bits / 8));
            stride_ = (size_t(width_) * bits + 7) / 8;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            // 768 bytes are 256 entries of three, all that palette_ can hold.
            if (length % 3 || length > 768) return Fail("a bad palette");
            paletteSize = int(length / 3);
            for (int i = 0; i < paletteSize; ++i) {
                palette_[i][0] = data[3 * i];
                palette_[i][1] = data[3 * i + 1];
                palette_[i][2] = data[3 * i + 2];
                palette_[i][3] = 255;
            }
            sawPalette = true;
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            if (colorType_ == 3) {
                // The list may be shorter than the palette; entries past its end keep the alpha of
                // 255 set with the palette.
                if (!sawPalette || int(length) > paletteSize) return Fail("a bad transparency");
                for (uint32_t i = 0; i < length; ++i) palette_[i][3] = data[i];
            } else if (colorType_ == 0 || colorType_ == 2) {
                const uint32_t n = colorType_ == 0 ? 1 : 3;
                if (length != 2 * n) return Fail("a bad transparency");
                // Key samples take two bytes at every depth. They are kept unscaled, since Expand
                // compares them with the raw samples.
                for (uint32_t i = 0; i < n; ++i) key_[i] = uint16_t(data[2 * i] << 8 | data[2 * i + 1]);
                keyed_ = true;
            }
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (colorType_ == 3 && !sawPalette) return Fail("no palette");
            at_ = at + 8;
            chunkLeft_ = std::min<size_t>(length, file_.size() - at_);
            zs_ = std::make_unique<Stream>();
            if (inflateInit(&zs_->z) != Z_OK) return Fail("the inflater cannot start");
            zs_->open = true;
            // One byte more than the stride, for the filter type in front of each row.
            current_.assign(stride_ + 1, 0);
            previous_.assign(stride_ + 1, 0);
            return true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + size_t(length);
    }
    return Fail(header ? "no picture data" : "no header");
}

// Fills exactly `size` bytes or fails. The position in the file and the zlib state stay in members
// between calls, so a row may start or end anywhere within a chunk.
bool PictureRows::Inflate(uint8_t* out, size_t size) {
    z_stream& z = zs_->z;
    z.next_out = out;
    z.avail_out = uInt(size);
    while (z.avail_out > 0) {
        if (chunkLeft_ == 0) {
            // The data may go on in the next chunk, which must be another IDAT.
            const size_t next = at_ + 4;
            if (next + 8 > file_.size()) return Fail("the data runs out");
            const uint32_t length = Be32(&file_[next]);
            if (std::memcmp(&file_[next + 4], "IDAT", 4) != 0) return Fail("the data runs out");
            at_ = next + 8;
            chunkLeft_ = std::min<size_t>(length, file_.size() - at_);
            if (chunkLeft_ == 0) return Fail("the data runs out");
            continue;
        }
        const size_t give = std::min<size_t>(chunkLeft_, 1u << 20);
        z.next_in = &file_[at_];
        z.avail_in = uInt(give);
        const int r = inflate(&z, Z_NO_FLUSH);
        // zlib may stop early because the output is full; only the bytes it consumed are passed
        // over, and the next call resumes at the rest.
        const size_t used = give - z.avail_in;
        at_ += used;
        chunkLeft_ -= used;
        if (r == Z_STREAM_END && z.avail_out > 0) return Fail("the data runs out");
        if (r != Z_OK && r != Z_STREAM_END && !(r == Z_BUF_ERROR && used > 0)) return Fail("damaged data");
        if (r == Z_STREAM_END) chunkLeft_ = 0;
    }
    return true;
}

bool PictureRows::Next(uint8_t* rgba) {
    if (row_ >= height_) return Fail("no more rows");
    if (whole_) {
        std::memcpy(rgba, whole_ + size_t(row_) * size_t(width_) * 4, size_t(width_) * 4);
        ++row_;
        return true;
    }
    if (!zs_) return false;
    // The last restored row becomes the one above, and the older buffer is overwritten, so no row
    // is copied or allocated.
    std::swap(current_, previous_);
    if (!Inflate(current_.data(), current_.size())) return false;
    uint8_t* x = current_.data() + 1;
    const uint8_t* up = previous_.data() + 1;
    const size_t n = stride_, bpp = size_t(pixelBytes_);
    const bool first = row_ == 0;
    // The filters are undone in place from left to right, because x[i - bpp] must already be
    // restored when it is used. Sums wrap at 256: 200 + 100 gives 44.
    switch (current_[0]) {
        case 0: break;
        case 1:
            for (size_t i = bpp; i < n; ++i) x[i] = uint8_t(x[i] + x[i - bpp]);
            break;
        case 2:
            if (!first)
                for (size_t i = 0; i < n; ++i) x[i] = uint8_t(x[i] + up[i]);
            break;
        case 3:
            for (size_t i = 0; i < n; ++i) {
                const int left = i >= bpp ? x[i - bpp] : 0, above = first ? 0 : up[i];
                // Added as ints, so the sum keeps its ninth bit before halving: 255 and 254 give
                // 254.
                x[i] = uint8_t(x[i] + ((left + above) >> 1));
            }
            break;
        case 4:
            for (size_t i = 0; i < n; ++i) {
                const int left = i >= bpp ? x[i - bpp] : 0, above = first ? 0 : up[i];
                const int corner = i >= bpp && !first ? up[i - bpp] : 0;
                // On the first row above and corner are 0, and Paeth then returns the left byte,
                // the same as filter 1.
                x[i] = uint8_t(x[i] + Paeth(left, above, corner));
            }
            break;
        default: return Fail("an unknown row filter");
    }
    // Written to the caller's buffer and not in place: the next row's filter needs these bytes as
    // they are.
    Expand(x, rgba);
    ++row_;
    return true;
}

void PictureRows::Expand(const uint8_t* row, uint8_t* rgba) const {
    const int w = width_;
    auto sample = [&](int i) -> int {  // the i-th sample of a row of 1, 2 or 4-bit samples
        const int perByte = 8 / depth_;
        // The leftmost pixel sits in the highest bits. At 2 bits, sample 5 is in byte 1 with a
        // shift of 8 - 2 * 2 = 4.
        const int shift = 8 - depth_ * (i % perByte + 1);
        return (row[i / perByte] >> shift) & ((1 << depth_) - 1);
    };
    auto put = [&](int x, int r, int g, int b, int a) {
        uint8_t* p = rgba + size_t(x) * 4;
        p[0] = uint8_t(r);
        p[1] = uint8_t(g);
        p[2] = uint8_t(b);
        p[3] = uint8_t(a);
    };
    const bool wide = depth_ == 16;
    auto at16 = [&](size_t i) { return uint16_t(row[2 * i] << 8 | row[2 * i + 1]); };
    switch (colorType_) {
        case 3:
            for (int x = 0; x < w; ++x) {
                // palette_ has 256 entries, so no byte can index past it; an index beyond the
                // file's own palette reads the zeros it started with, which is transparent black.
                const uint8_t* c = palette_[depth_ == 8 ? row[x] : sample(x)];
                put(x, c[0], c[1], c[2], c[3]);
            }
            break;
        case 0:
            for (int x = 0; x < w; ++x) {
                int v, raw;
                if (wide) {
                    raw = at16(size_t(x));
                    v = raw >> 8;
                } else if (depth_ == 8) {
                    raw = v = row[x];
                } else {
                    raw = sample(x);
                    // The factor is a whole number at each small depth (255, 85 or 17), so the
                    // largest sample becomes exactly 255. At 2 bits, sample 2 becomes 170.
                    v = raw * (255 / ((1 << depth_) - 1));
                }
                put(x, v, v, v, keyed_ && raw == key_[0] ? 0 : 255);
            }
            break;
        case 2:
            for (int x = 0; x < w; ++x) {
                uint16_t c[3];
                for (int k = 0; k < 3; ++k) c[k] = wide ? at16(size_t(x) * 3 + k) : row[size_t(x) * 3 + k];
                // Compared at full depth, before the shift: a 16-bit colour that matches the key
                // only in its high bytes stays opaque.
                const bool clear = keyed_ && c[0] == key_[0] && c[1] == key_[1] && c[2] == key_[2];
                const int s = wide ? 8 : 0;
                put(x, c[0] >> s, c[1] >> s, c[2] >> s, clear ? 0 : 255);
            }
            break;
        case 4:
            for (int x = 0; x < w; ++x) {
                if (wide) put(x, at16(size_t(x) * 2) >> 8, at16(size_t(x) * 2) >> 8, at16(size_t(x) * 2) >> 8,
                              at16(size_t(x) * 2 + 1) >> 8);
                else put(x, row[2 * x], row[2 * x], row[2 * x], row[2 * x + 1]);
            }
            break;
        case 6:
            if (!wide) {
                std::memcpy(rgba, row, size_t(w) * 4);
            } else {
                for (size_t i = 0; i < size_t(w) * 4; ++i) rgba[i] = uint8_t(at16(i) >> 8);
            }
            break;
    }
}

}  // namespace veka
