/*
 * Builds PNG files byte by byte, writes them to a temporary folder and reads them back row by row,
 * scaled and damaged. MakePng assembles the chunks from random samples, and the tests then cut or
 * alter its bytes to get broken files. Whole pictures are compared with what stb_image decodes,
 * scaled ones with an area average worked out slowly in the test itself. Seeds are fixed, so a
 * failing picture comes out the same on the next run.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "platform/render/PictureRows.h"
#include "platform/render/Texture.h"
#include "platform/services/Log.h"

namespace veka {
namespace {

namespace fs = std::filesystem;

// PNG stores its integers with the highest byte first: 300 becomes 00 00 01 2C.
void Put32(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(char((v >> shift) & 0xff));
}

// The length counts the data alone, but the checksum covers type and data together, which is why
// the two are joined first. A chunk is therefore 12 bytes longer than its data.
void Chunk(std::string& out, const char* type, const std::string& data) {
    Put32(out, uint32_t(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    Put32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// The test tables fill this by position, so the order of the fields matters. The colour type uses
// PNG's own numbers, and the transparency flag has an effect only for types 0, 2 and 3, as the
// others carry an alpha channel.
struct Png {
    int width, height, depth, colorType;
    bool transparency;
    /// The picture data (filter bytes and rows) split over this many chunks.
    int chunks = 1;
};

/// A PNG of random samples, each row under a random filter, as a writer of any kind could store it.
std::string MakePng(const Png& p, uint32_t seed) {
    // The sequence of mt19937 is fixed by the C++ standard and no distribution is used, so a seed
    // gives the same samples with any library.
    std::mt19937 rng(seed);
    const int channels = p.colorType == 2 ? 3 : p.colorType == 4 ? 2 : p.colorType == 6 ? 4 : 1;
    // Rows are padded to whole bytes: 13 pixels of 1 bit give (13 + 7) / 8 = 2 bytes.
    const size_t stride = (size_t(p.width) * size_t(channels * p.depth) + 7) / 8;
    std::string raw;
    for (int y = 0; y < p.height; ++y) {
        // PNG has the filter types 0 to 4, one leading byte per row. Filtering is arithmetic
        // modulo 256, so random bytes are valid under each of them.
        raw.push_back(char(rng() % 5));
        for (size_t i = 0; i < stride; ++i) raw.push_back(char(rng() & 0xff));
    }
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    Put32(header, uint32_t(p.width));
    Put32(header, uint32_t(p.height));
    // The last three bytes are the compression and filter methods and the interlace flag; zero
    // there means that rows follow one another from top to bottom.
    header += {char(p.depth), char(p.colorType), 0, 0, 0};
    Chunk(out, "IHDR", header);
    if (p.colorType == 3) {
        std::string palette;
        // The palette has an entry for each value the depth can hold, 256 at 8 bits, so no random
        // index can point outside it.
        for (int i = 0; i < (1 << p.depth) * 3; ++i) palette.push_back(char(rng() & 0xff));
        Chunk(out, "PLTE", palette);
        // The length is passed explicitly because the first byte is zero and would otherwise end
        // the string. Only the first three palette entries get an alpha; later ones are opaque.
        if (p.transparency) Chunk(out, "tRNS", std::string("\x00\x80\xff", 3));
    } else if (p.transparency && (p.colorType == 0 || p.colorType == 2)) {
        // A key colour that the random samples do hit: the first pixel's.
        Chunk(out, "tRNS", std::string(size_t(channels) * 2, '\0'));
    }
    // compressBound gives the worst case for the buffer. compress then replaces the size with the
    // true one, to which the string is cut below.
    uLongf size = compressBound(uLong(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             uLong(raw.size()));
    packed.resize(size);
    // Adding 1 keeps the number of pieces within the request: 100 bytes in 3 chunks give 34, 34
    // and 32. The cuts fall anywhere in the compressed stream, so a reader has to carry its state
    // across them.
    const size_t part = packed.size() / size_t(p.chunks) + 1;
    for (size_t at = 0; at < packed.size(); at += part) Chunk(out, "IDAT", packed.substr(at, part));
    Chunk(out, "IEND", "");
    return out;
}

fs::path Write(const std::string& name, const std::string& bytes) {
    // A folder of this process's own, so that test binaries running at once never share a file.
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / ("veka-rows-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    const fs::path file = folder / (name + ".png");
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // its path is returned. A repeated name overwrites the earlier file.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

TEST(PictureRows, EveryKindOfPngReadsRowByRowAsTheWholeDecoderReadsIt) {
    // The values are width, height, depth, colour type, transparency and chunk count. Widths such
    // as 13 at 1 bit or 9 at 4 bits make a row end in the middle of a byte.
    const Png cases[] = {
        {7, 5, 8, 3, false},  {9, 4, 8, 3, true, 3}, {13, 3, 1, 3, false}, {11, 3, 2, 3, true}, {5, 6, 4, 3, false},
        {6, 4, 8, 0, false},  {6, 4, 8, 0, true},    {17, 2, 1, 0, false}, {9, 3, 4, 0, true},  {4, 4, 16, 0, false},
        {5, 5, 8, 2, false},  {5, 5, 8, 2, true},    {3, 4, 16, 2, true},  {6, 3, 8, 4, false}, {6, 3, 16, 4, false},
        {8, 8, 8, 6, false, 4}, {5, 3, 16, 6, false},
    };
    uint32_t seed = 1;
    for (const Png& c : cases) {
        SCOPED_TRACE("colour type " + std::to_string(c.colorType) + ", depth " + std::to_string(c.depth) +
                     (c.transparency ? ", tRNS" : ""));
        const std::string bytes = MakePng(c, seed++);
        int w = 0, h = 0, n = 0;
        // Asking for four channels makes the reference 8-bit RGBA for each colour type and depth,
        // the layout in which the rows arrive.
        stbi_uc* expected = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()),
                                                  &w, &h, &n, 4);
        ASSERT_TRUE(expected) << stbi_failure_reason();
        PictureRows rows;
        ASSERT_TRUE(rows.Open(Write("kind", bytes).string())) << rows.error();
        ASSERT_EQ(rows.width(), w);
        ASSERT_EQ(rows.height(), h);
        std::vector<uint8_t> row(size_t(w) * 4);
        for (int y = 0; y < h; ++y) {
            ASSERT_TRUE(rows.Next(row.data())) << rows.error();
            EXPECT_EQ(row, std::vector<uint8_t>(expected + size_t(y) * row.size(), expected + size_t(y + 1) * row.size()))
                << "row " << y;
        }
        // After the last row a further call must report the end and not deliver a row again.
        EXPECT_FALSE(rows.Next(row.data()));
        stbi_image_free(expected);
    }
}

TEST(PictureRows, DamagedFilesStopWithAReasonAndNeverReadPastTheirEnd) {
    const std::string good = MakePng({64, 32, 8, 6, false, 2}, 7);
    // Opening and reading are judged apart, since a file with a sound start can open and still
    // fail at a later row.
    struct Case {
        const char* name;
        std::string bytes;
        bool opens;
        /// Every row is there (a missing end chunk loses nothing).
        bool whole = false;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"signature only", good.substr(0, 8), false},
        {"cut in the data", good.substr(0, good.size() / 2), true},
        {"no end chunk", good.substr(0, good.size() - 12), true, true},
        {"huge header", [&] {
             std::string s = good;
             // The signature takes 8 bytes and the header chunk's length and type another 8, so
             // byte 16 is the highest byte of the width.
             s[16] = char(0x7f);  // width past 8192
             return s;
         }(), false},
        {"chunk longer than the file", [&] {
             std::string s = good;
             // The header chunk ends at 8 + 25 = 33, and colour type 6 has no palette before the
             // data. Setting the top byte claims a length of about two billion.
             s[33] = char(0x7f);  // the first data chunk's length
             return s;
         }(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureRows rows;
        const bool opened = rows.Open(Write("damaged", c.bytes).string());
        EXPECT_EQ(opened, c.opens) << rows.error();
        if (!opened) {
            EXPECT_FALSE(rows.error().empty());
            continue;
        }
        std::vector<uint8_t> row(size_t(rows.width()) * 4);
        int read = 0;
        while (rows.Next(row.data())) ++read;
        if (c.whole) {
            EXPECT_EQ(read, rows.height()) << rows.error();
        } else {
            EXPECT_LT(read, rows.height());
            // Next also returns false at a normal end, so the error text is what tells damage from
            // completion.
            EXPECT_FALSE(rows.error().empty());
        }
    }
}

TEST(PictureRows, AScaledPictureIsTheCoverageWeightedMeanOfTheAreaEachPixelCoversReadStraightFromTheFile) {
    Log::Capture log;
    const Png shape{21, 11, 8, 6, false, 3};
    const fs::path file = Write("scaled", MakePng(shape, 11));
    auto full = Texture::FromFile(file.string());
    ASSERT_TRUE(full);
    // Halvings as the interface makes them, and ratios that share source rows and columns between two pixels.
    const std::pair<int, int> sizes[] = {{10, 5}, {5, 2}, {2, 1}, {8, 7}, {13, 4}, {1, 1}, {21, 11}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        auto small = Texture::Scaled(*full, w, h);
        ASSERT_EQ(small->width(), w);
        ASSERT_EQ(small->height(), h);
        EXPECT_FALSE(small->hasPixels());
        std::vector<uint8_t> got(size_t(w) * size_t(h) * 4);
        int blocks = 0;
        // With one row asked for at a time, the callback should run once per row; y says where its
        // rows belong in the whole picture.
        small->ReadRows(1, [&](int y, int rows, const uint8_t* p) {
            std::copy_n(p, size_t(rows) * size_t(w) * 4, got.begin() + long(size_t(y) * size_t(w) * 4));
            ++blocks;
        });
        EXPECT_EQ(blocks, h);
        EXPECT_FALSE(small->hasPixels()) << "handed over in rows, never held whole";
        const double sx = 21.0 / w, sy = 11.0 / h;
        // The length a target pixel's span shares with source pixel i. At width 8 the first pixel
        // spans 0 to 2.625, so source pixels 0 and 1 weigh 1, pixel 2 weighs 0.625 and the rest
        // nothing.
        auto overlap = [](double a, double b, int i) { return std::max(0.0, std::min(b, i + 1.0) - std::max(a, double(i))); };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double sum[3] = {}, plain[3] = {}, alpha = 0, n = 0;
                for (int j = 0; j < 11; ++j)
                    for (int i = 0; i < 21; ++i) {
                        const double k = overlap(x * sx, (x + 1) * sx, i) * overlap(y * sy, (y + 1) * sy, j);
                        if (k <= 0) continue;
                        const Color c = full->GetPixel(i, j);
                        for (int ch = 0; ch < 3; ++ch) {
                            // Colour counts in proportion to its alpha, so that the hidden colour
                            // of clear pixels does not tint the result.
                            sum[ch] += k * (&c.r)[ch] * c.a;
                            plain[ch] += k * (&c.r)[ch];
                        }
                        alpha += k * c.a;
                        n += k;
                    }
                const uint8_t* q = &got[(size_t(y) * size_t(w) + size_t(x)) * 4];
                for (int ch = 0; ch < 3; ++ch) {
                    // A fully opaque area takes the plain mean, with 0.9999 absorbing rounding in
                    // the sums. A partly clear one divides by the summed alpha, and a fully clear
                    // one is black, which also avoids a division by zero.
                    const double want = alpha >= n * 0.9999 ? plain[ch] / n : alpha > 0 ? sum[ch] / alpha : 0;
                    EXPECT_NEAR(q[ch], want * 255, 0.6) << x << "," << y;
                }
                EXPECT_NEAR(q[3], alpha / n * 255, 0.6);
            }
        // Read in whole, as a reader of its pixels would, it is the same picture.
        EXPECT_EQ(std::vector<uint8_t>(small->data(), small->data() + got.size()), got);
    }
    // Asked for fewer rows than it has, a picture from a file is handed over resampled; held pixels come whole.
    int rowsSeen = 0;
    // GetPixel above has left the pixels in memory, so the requested 7 × 3 is not applied and all
    // 11 rows arrive.
    full->ReadRows(64, [&](int, int rows, const uint8_t*) { rowsSeen += rows; }, 7, 3);
    EXPECT_EQ(rowsSeen, 11) << "held pixels";
    // With the pixels dropped, the next read goes back to the file, and there the smaller size
    // takes effect.
    full->ReleasePixels();
    rowsSeen = 0;
    full->ReadRows(64, [&](int, int rows, const uint8_t*) { rowsSeen += rows; }, 7, 3);
    EXPECT_EQ(rowsSeen, 3);
}

TEST(PictureRows, APictureFoundDamagedWhileStreamingIsHandedOverAgainAsAGreyPlaceholder) {
    Log::Capture log;
    const std::string good = MakePng({40, 300, 8, 6, false}, 5);
    // Random samples hardly compress, so the cut lies about 200 rows in, beyond the first blocks
    // of 64.
    const fs::path file = Write("cut-stream", good.substr(0, good.size() * 2 / 3));
    auto tex = Texture::FromFile(file.string(), false);
    ASSERT_TRUE(tex);
    std::vector<uint8_t> got(size_t(40) * 300 * 4);
    tex->ReadRows(64, [&](int y, int rows, const uint8_t* p) {
        // Rows are placed by their y, so a second delivery from the top overwrites whatever the
        // first one left.
        std::copy_n(p, size_t(rows) * 40 * 4, got.begin() + long(size_t(y) * 40 * 4));
    });
    EXPECT_TRUE(tex->isPlaceholder());
    EXPECT_FALSE(tex->readsFromFile());
    // The source's alpha values are random, so opaque pixels throughout mean that no row of the
    // damaged picture is left.
    for (size_t i = 0; i < got.size(); i += 4) ASSERT_EQ(got[i + 3], 255) << "pixel " << i / 4;
    EXPECT_EQ(got[0], 150);
    EXPECT_EQ(got[got.size() - 4], 150);
    EXPECT_TRUE(log.Contains("cannot be read; a placeholder stands in for it"));
}

}  // namespace
}  // namespace veka
