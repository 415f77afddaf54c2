#include "platform/render/TextStamp.h"

#include <algorithm>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/Log.h"
#include "platform/services/StoragePaths.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace veka {

std::string TextStamp::FontFile() { return StoragePaths::AssetsPath("fonts/DejaVuSans.ttf"); }

namespace {
struct FontData {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    bool ok = false;
};
const FontData& Font() {
    static FontData font = [] {
        FontData f;
        const auto text = AtomicFile::Read(TextStamp::FontFile());
        if (text) f.bytes.assign(text->begin(), text->end());
        f.ok = TextStamp::IsWholeFont(f.bytes) &&
               stbtt_InitFont(&f.info, f.bytes.data(), stbtt_GetFontOffsetForIndex(f.bytes.data(), 0));
        if (!f.ok) Log::Warning("Font unreadable: " + TextStamp::FontFile());
        return f;
    }();
    return font;
}
}  // namespace

bool TextStamp::IsWholeFont(const std::vector<unsigned char>& bytes) {
    const size_t size = bytes.size();
    auto u16 = [&](size_t at) { return uint32_t(bytes[at]) << 8 | bytes[at + 1]; };
    auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    if (size < 12 || stbtt_GetNumberOfFonts(bytes.data()) <= 0) return false;
    size_t font = 0;
    if (std::equal(bytes.begin(), bytes.begin() + 4, "ttcf")) {
        if (size < 16) return false;
        font = u32(12);
    }
    if (font > size - 12) return false;
    const size_t tables = u16(font + 4);
    if (tables * 16 > size - font - 12) return false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = font + 12 + i * 16;
        if (uint64_t(u32(record + 8)) + u32(record + 12) > size) return false;
    }
    return true;
}

bool TextStamp::Stamp(Texture& tex, const std::string& text, const Color& color) {
    const FontData& font = Font();
    if (!font.ok || text.empty()) return font.ok;
    std::string word = text.substr(0, 24);
    // Largest size that fits 85% of the width, at most a quarter of the height.
    float px = tex.height() * 0.25f;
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
    int baseline = int((tex.height() + (ascent + descent) * scale) / 2);
    int x = (tex.width() - widthAt(px)) / 2;
    std::vector<unsigned char> glyph;
    for (unsigned char ch : word) {
        int adv, lsb, x0, y0, x1, y1;
        stbtt_GetCodepointHMetrics(&font.info, ch, &adv, &lsb);
        stbtt_GetCodepointBitmapBox(&font.info, ch, scale, scale, &x0, &y0, &x1, &y1);
        int gw = x1 - x0, gh = y1 - y0;
        if (gw > 0 && gh > 0) {
            glyph.assign(size_t(gw) * size_t(gh), 0);
            stbtt_MakeCodepointBitmap(&font.info, glyph.data(), gw, gh, gw, scale, scale, ch);
            for (int gy = 0; gy < gh; ++gy)
                for (int gx = 0; gx < gw; ++gx) {
                    float a = glyph[size_t(gy) * size_t(gw) + size_t(gx)] / 255.f;
                    if (a <= 0) continue;
                    int tx = x + x0 + gx, ty = baseline + y0 + gy;
                    Color under = tex.GetPixel(tx, ty);
                    tex.SetPixel(tx, ty, Color::Lerp(under, {color.r, color.g, color.b, std::max(under.a, a)}, a));
                }
        }
        x += int(adv * scale);
    }
    return true;
}

}  // namespace veka
