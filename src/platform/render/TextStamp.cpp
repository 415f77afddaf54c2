/*
 * Opens TrueType faces through stb_truetype for two jobs: measuring laid-out text without a
 * window, and drawing a short word into a picture. A face's bytes must pass IsWholeFont before
 * stb_truetype parses them, because that library does not check table offsets against the file's
 * size. Measure asks Face for a cached face, gives BreakLines its own width function and sizes the
 * lines that come back. Stamp draws in the fallback face. Both work with an unreadable font too:
 * they see `ok` false and return early.
 */
#include "platform/render/TextStamp.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "platform/render/Texture.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/services/StoragePaths.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace veka {

std::string TextStamp::FontFile() { return StoragePaths::AssetsPath("fonts/DejaVuSans.ttf"); }

// A name that resolves to no file becomes an empty string, which ReadFont turns into a face that
// is not `ok`.
std::string TextStamp::FaceFile(const std::string& font) {
    if (font.empty()) return FontFile();
    return Resources::Resolve(font, {".ttf", ".otf", ".TTF", ".OTF", ""}).value_or(std::string());
}

namespace {

// `info` keeps a pointer into `bytes`, so the bytes must neither change nor be freed while the
// face is in use.
struct FontData {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    bool ok = false;
};

// The result is never null: a missing, cut or unparsable file gives a face with `ok` false, and
// callers test that.
std::unique_ptr<FontData> ReadFont(const std::string& file) {
    auto f = std::make_unique<FontData>();
    if (file.empty()) return f;
    if (const auto text = AtomicFile::Read(file)) f->bytes.assign(text->begin(), text->end());
    // The order matters: IsWholeFont has to accept the bytes before stb_truetype follows any
    // offset in them. Empty bytes stop here as well, being shorter than a font header. Index 0
    // picks the first face of a collection, the same one IsWholeFont examines.
    f->ok = TextStamp::IsWholeFont(f->bytes) &&
            stbtt_InitFont(&f->info, f->bytes.data(), stbtt_GetFontOffsetForIndex(f->bytes.data(), 0));
    return f;
}

// The static is set up on the first call, so the file is read once and a failure is logged once.
// The face returned may itself be unreadable.
const FontData& Fallback() {
    static const std::unique_ptr<FontData> font = [] {
        auto f = ReadFont(TextStamp::FontFile());
        if (!f->ok) Log::Warning("Font unreadable: " + TextStamp::FontFile());
        return f;
    }();
    return *font;
}

/// Each face read once; a face that cannot be read is said once and stood in for by the fallback.
const FontData& Face(const std::string& font) {
    if (font.empty()) return Fallback();
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<FontData>> faces;
    // Held while the file is read, so two threads asking for the same new face do not both load
    // it.
    std::lock_guard<std::mutex> hold(lock);
    auto it = faces.find(font);
    if (it == faces.end()) {
        const std::string file = TextStamp::FaceFile(font);
        it = faces.emplace(font, ReadFont(file)).first;
        if (!it->second->ok)
            Log::Warning((file.empty() ? "Font not found: " + font : "Font unreadable: " + file) +
                         "; DejaVu Sans stands in");
    }
    // The reference outlives the lock because no entry is ever erased and each FontData has its
    // own heap block. A failed face stays in the map with `ok` false, so later calls go straight
    // to the fallback.
    return it->second->ok ? *it->second : Fallback();
}

/// The next code point of UTF-8 `text` at `at` (advanced); U+FFFD for a broken sequence.
uint32_t NextCodepoint(std::string_view text, size_t& at) {
    // `char` may be signed; without the cast, bytes from 0x80 up could compare as negative
    // numbers.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = byte(at++);
    if (c < 0x80) return c;
    // The lead byte tells how many continuation bytes follow; -1 marks a continuation byte (0x80
    // to 0xBF) standing where a lead byte belongs.
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (more < 0) return 0xFFFD;
    // The mask keeps the lead byte's payload bits. For 0xC3 0xA9, `more` is 1 and the mask 0x1F,
    // leaving 3; the next byte adds 0x29, giving 3 << 6 | 0x29 = 0xE9.
    uint32_t cp = c & (0x3F >> more);
    for (; more > 0; --more) {
        // The offending byte is not consumed, so decoding resumes with it: 0xC3 followed by "A"
        // gives U+FFFD and then "A".
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return 0xFFFD;
        cp = cp << 6 | (byte(at++) & 0x3F);
    }
    return cp;
}

}  // namespace

// Checks the header and the table directory only: where each table lies, not what it holds.
bool TextStamp::IsWholeFont(const std::vector<unsigned char>& bytes) {
    const size_t size = bytes.size();
    // Font files store numbers big-endian. Neither reader checks its range, so each use below
    // follows a size check.
    auto u16 = [&](size_t at) { return uint32_t(bytes[at]) << 8 | bytes[at + 1]; };
    auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    if (size < 12 || stbtt_GetNumberOfFonts(bytes.data()) <= 0) return false;
    size_t font = 0;
    // A collection starts with its own header; the offset of its first font is in bytes 12 to 15,
    // hence the need for 16.
    if (std::equal(bytes.begin(), bytes.begin() + 4, "ttcf")) {
        if (size < 16) return false;
        font = u32(12);
    }
    // `size` is at least 12 here, so the subtraction cannot wrap; passing this test keeps the next
    // one from wrapping too.
    if (font > size - 12) return false;
    const size_t tables = u16(font + 4);
    if (tables * 16 > size - font - 12) return false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = font + 12 + i * 16;
        // Added in 64 bits: an offset of 0xFFFFFFF0 with length 0x20 would wrap to 0x10 in 32 bits
        // and pass.
        if (uint64_t(u32(record + 8)) + u32(record + 12) > size) return false;
    }
    return true;
}

// Fills each line greedily with as many words as fit. Spaces at a line's start and end are left
// out of its range, spaces between its words stay in.
void TextStamp::BreakLines(std::string_view text, float wrapWidth,
                           const std::function<float(std::string_view)>& widthOf, std::vector<Line>& lines) {
    lines.clear();
    size_t paragraph = 0;
    // `<=` gives a final empty line its turn: "a\n" yields [0, 1) and [2, 2), and an empty text
    // yields one empty line.
    while (paragraph <= text.size()) {
        size_t end = text.find('\n', paragraph);
        if (end == std::string_view::npos) end = text.size();
        size_t lineBegin = paragraph, lineEnd = paragraph;
        size_t at = paragraph;
        while (at < end) {
            // One word and the spaces before it.
            size_t wordBegin = at;
            while (wordBegin < end && text[wordBegin] == ' ') ++wordBegin;
            if (wordBegin == end) break;
            size_t wordEnd = text.find(' ', wordBegin);
            if (wordEnd == std::string_view::npos || wordEnd > end) wordEnd = end;
            // Only a line that already holds a word can be closed, so an overlong word leaves no
            // empty line before it. The whole run is measured anew rather than adding word widths,
            // which takes in spaces, kerning and rounding.
            if (lineEnd > lineBegin && wrapWidth > 0 &&
                widthOf(text.substr(lineBegin, wordEnd - lineBegin)) > wrapWidth) {
                lines.push_back({lineBegin, lineEnd});
                lineBegin = wordBegin;
            } else if (lineEnd == lineBegin) {
                lineBegin = wordBegin;
            }
            lineEnd = wordEnd;
            at = wordEnd;
        }
        lines.push_back({lineBegin, lineEnd});
        paragraph = end + 1;
    }
}

// With no readable face or a size of zero or less, the extent stays all zero, its line count
// included.
TextStamp::Extent TextStamp::Measure(const std::string& font, const std::string& text, int pixelSize,
                                     float wrapWidth) {
    Extent extent;
    const FontData& face = Face(font);
    if (!face.ok || pixelSize <= 0) return extent;
    // Scales by the em size, whereas Stamp scales by the height from ascent to descent; the same
    // number gives different letter sizes in the two.
    const float scale = stbtt_ScaleForMappingEmToPixels(&face.info, float(pixelSize));
    // Advances rounded per glyph, as a hinted rasteriser advances; the run spans its letters' ink too, which a
    // script face draws past its advances.
    auto widthOf = [&](std::string_view run) {
        float pen = 0, left = 0, right = 0;
        int previous = 0;
        for (size_t at = 0; at < run.size();) {
            const int glyph = stbtt_FindGlyphIndex(&face.info, int(NextCodepoint(run, at)));
            int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphHMetrics(&face.info, glyph, &advance, &bearing);
            // Kerning from the 'kern' table only, as the window's renderer reads it.
            if (previous && face.info.kern)
                pen += std::round(float(stbtt_GetGlyphKernAdvance(&face.info, previous, glyph)) * scale);
            stbtt_GetGlyphBitmapBox(&face.info, glyph, scale, scale, &x0, &y0, &x1, &y1);
            if (x1 > x0) {
                left = std::min(left, pen + float(x0));
                right = std::max(right, pen + float(x1));
            }
            pen += std::round(float(advance) * scale);
            previous = glyph;
        }
        // With the pen at 10, ink reaching 13 and ink starting at -1, the run is 13 - (-1) = 14
        // wide.
        return std::max(right, pen) - left;
    };
    std::vector<Line> lines;
    BreakLines(text, wrapWidth, widthOf, lines);
    for (const Line& line : lines) {
        const std::string_view run = std::string_view(text).substr(line.begin, line.end - line.begin);
        extent.width = std::max(extent.width, widthOf(run));
        // Two spaces in a row give an empty run between them, which measures 0 and changes
        // nothing.
        for (size_t at = 0; at < run.size();) {
            size_t end = run.find(' ', at);
            if (end == std::string_view::npos) end = run.size();
            extent.widestWord = std::max(extent.widestWord, widthOf(run.substr(at, end - at)));
            at = end + 1;
        }
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
    // `descent` is negative below the baseline, so subtracting it adds the lower part.
    const float height = std::ceil(float(ascent - descent) * scale);
    const float lineSkip = std::ceil(float(ascent - descent + gap) * scale);
    extent.lines = int(lines.size());
    // The first line takes the larger of the two heights and each further line adds one skip:
    // height 19, skip 22 and three lines give 22 + 44 = 66.
    extent.height = std::max(height, lineSkip) + lineSkip * float(extent.lines - 1);
    return extent;
}

// Writes at most the first 24 bytes of `text`. SetPixel does not raise the texture's version, so
// the caller has to call Apply afterwards, as Texture::Placeholder does.
bool TextStamp::Stamp(Texture& tex, const std::string& text, const Color& color) {
    const FontData& font = Fallback();
    if (!font.ok || text.empty()) return font.ok;
    std::string word = text.substr(0, 24);
    // Largest size that fits 85% of the width, at most a quarter of the height.
    float px = tex.height() * 0.25f;
    // Truncates each advance just as the drawing loop does, so the centred start matches the drawn
    // width. A 128 by 128 picture starts at size 32 and steps down by 1 until the word fits 108.8
    // pixels or the size reaches 6.
    auto widthAt = [&](float size) {
        float scale = stbtt_ScaleForPixelHeight(&font.info, size);
        int w = 0;
        for (unsigned char ch : word) {
            int adv, lsb;
            stbtt_GetCodepointHMetrics(&font.info, ch, &adv, &lsb);
            w += int(adv * scale);
        }
        return w;
    };
    while (px > 6 && widthAt(px) > tex.width() * 0.85f) px -= 1;
    float scale = stbtt_ScaleForPixelHeight(&font.info, px);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &gap);
    // Centres the band from ascent to descent. With scaled values 24 and -6 in a height of 128,
    // the baseline is (128 + 18) / 2 = 73 and the band runs from 49 to 79, around 64.
    int baseline = int((tex.height() + (ascent + descent) * scale) / 2);
    int x = (tex.width() - widthAt(px)) / 2;
    std::vector<unsigned char> glyph;
    for (unsigned char ch : word) {
        int adv, lsb, x0, y0, x1, y1;
        stbtt_GetCodepointHMetrics(&font.info, ch, &adv, &lsb);
        stbtt_GetCodepointBitmapBox(&font.info, ch, scale, scale, &x0, &y0, &x1, &y1);
        int gw = x1 - x0, gh = y1 - y0;
        // A glyph without ink, such as a space, has an empty box and only moves the pen.
        if (gw > 0 && gh > 0) {
            glyph.assign(size_t(gw) * size_t(gh), 0);
            stbtt_MakeCodepointBitmap(&font.info, glyph.data(), gw, gh, gw, scale, scale, ch);
            for (int gy = 0; gy < gh; ++gy)
                for (int gx = 0; gx < gw; ++gx) {
                    float a = glyph[size_t(gy) * size_t(gw) + size_t(gx)] / 255.f;
                    if (a <= 0) continue;
                    // `y0` counts downwards from the baseline and is negative for ink above it.
                    int tx = x + x0 + gx, ty = baseline + y0 + gy;
                    Color under = tex.GetPixel(tx, ty);
                    // Glyph coverage is the blend weight. The target alpha is never below the old
                    // one, so text does not thin out an opaque picture.
                    tex.SetPixel(tx, ty, Color::Lerp(under, {color.r, color.g, color.b, std::max(under.a, a)}, a));
                }
        }
        x += int(adv * scale);
    }
    return true;
}

}  // namespace veka
