/*
 * Turns a text and its look into a picture once, then hands the same picture back while it stays
 * in use. `Get` searches the entries and calls `Render` on a miss, which picks the face, opens it
 * at the wanted size, breaks the lines and blends them into one texture. `Init` must succeed
 * first, since the first face is the fallback for the others. `EndFrame` advances the frame count
 * by which entries age. The cache owns the pictures, so a returned pointer should not be kept
 * across frames.
 */
#include "platform/render/gl/GlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/TextStamp.h"
#include "platform/render/Texture.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/Log.h"

namespace veka {

namespace {

// A larger block is cut at the right and bottom, as blending skips pixels outside the texture.
constexpr int kMaxSide = 4096;

/// The looks match, the face aside.
bool SameLook(const TextLook& a, const TextLook& b) {
    if (a.pixelSize != b.pixelSize || a.wrapWidth != b.wrapWidth || a.align != b.align || a.bold != b.bold ||
        a.stroke != b.stroke)
        return false;
    // Without a stroke the picture is white and tinted when drawn, so a red and a blue text share
    // one entry.
    return a.stroke == 0 || (a.color == b.color && a.strokeColor == b.strokeColor);
}

/// A rendered run as tightly packed RGBA rows (its pixels are white with the letters' coverage in alpha).
SDL_Surface* RenderRun(TTF_Font* font, const std::string& run) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.c_str(), {255, 255, 255, 255});
    if (!s) return nullptr;
    // On little-endian machines this format lies in memory as R, G, B, A, so the coverage is byte
    // 3 of each pixel, where `Render` reads it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    return rgba;
}

uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

GlTextCache::~GlTextCache() {
    entries_.clear();
    // Fonts must be closed before `TTF_Quit` shuts the library down.
    for (auto& face : faces_)
        for (auto& s : face->sized) TTF_CloseFont(s.font);
    if (ok_) TTF_Quit();
}

bool GlTextCache::Init(const std::string& fontFile) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text rendering unavailable: ") + TTF_GetError());
        return false;
    }
    ok_ = true;
    entries_.reserve(256);
    faces_.push_back(std::make_unique<Face>());
    if (!Open(*faces_[0], fontFile)) {
        Log::Error("Font unreadable: " + fontFile + " (" + TTF_GetError() + ")");
        // The failed face holds no open font, so it can simply be dropped; `ok_` false then makes
        // `Get` return null and keeps the destructor from quitting twice.
        faces_.clear();
        ok_ = false;
        TTF_Quit();
    }
    return ok_;
}

// Needs the fallback at index 0, which `Get` ensures by checking `ok_`. Faces are held by pointer,
// so a returned one stays put when the list grows.
GlTextCache::Face* GlTextCache::FaceOf(std::string_view name) {
    if (name.empty()) return faces_[0].get();
    for (auto& face : faces_)
        if (face->name == name) return face->file.empty() ? faces_[0].get() : face.get();
    auto face = std::make_unique<Face>();
    face->name = std::string(name);
    const std::string file = TextStamp::FaceFile(face->name);
    // A face that fails stays known, empty, so that it is said once.
    if (file.empty() || !Open(*face, file)) {
        Log::Warning((file.empty() ? "Font not found: " + face->name : "Font unreadable: " + file) +
                     "; DejaVu Sans stands in");
    }
    faces_.push_back(std::move(face));
    return faces_.back()->file.empty() ? faces_[0].get() : faces_.back().get();
}

// The inner block frees the file's bytes before the font is opened. The path is set before the
// trial opening because `Font` reads it; an empty path afterwards marks the face as failed.
bool GlTextCache::Open(Face& face, const std::string& file) {
    {
        const auto text = AtomicFile::Read(file);
        if (!text || !TextStamp::IsWholeFont(std::vector<unsigned char>(text->begin(), text->end()))) return false;
    }
    face.file = file;
    if (Font(face, 32, 0)) return true;
    face.file.clear();
    return false;
}

// An outline is a setting of the font object, so each size and outline pair has its own. Bold is
// not part of the key: `Render` sets the style each time.
TTF_Font* GlTextCache::Font(Face& face, int pixelSize, int outline) {
    for (auto& s : face.sized)
        if (s.size == pixelSize && s.outline == outline) return s.font;
    // Read from the file as the font library needs it: no copy of the whole face is held.
    SDL_RWops* rw = face.file.empty() ? nullptr : SDL_RWFromFile(face.file.c_str(), "rb");
    // The 1 hands the stream to the font library, which closes it with the font or when opening
    // fails.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) return nullptr;
    if (outline > 0) TTF_SetFontOutline(font, outline);
    face.sized.push_back({pixelSize, outline, font});
    return font;
}

const Texture* GlTextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
    TextLook look;
    look.pixelSize = pixelSize;
    look.bold = bold;
    look.wrapWidth = wrapWidth;
    return Get(text, look);
}

const Texture* GlTextCache::Get(const std::string& text, const TextLook& wanted) {
    if (!ok_ || text.empty()) return nullptr;
    TextLook look = wanted;
    // Clamped before the search, so sizes 300 and 1000 find the same entry. The stroke limit uses
    // the clamped size: at size 16 a stroke of 20 becomes 4.
    look.pixelSize = std::clamp(look.pixelSize, 4, 300);
    look.stroke = std::clamp(look.stroke, 0, look.pixelSize / 4);
    for (auto& e : entries_)
        if (e.text == text && SameLook(e.look, look) && e.font == look.font) {
            e.lastUsed = frame_;
            return e.texture.get();
        }
    // A failure is not stored, so the next call tries again.
    auto texture = Render(text, look);
    if (!texture) return nullptr;
    if (entries_.size() >= 512) {
        // At 512 entries the one unused for longest makes room.
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
        entries_.erase(oldest);
    }
    entries_.push_back({text, std::string(look.font), look, std::move(texture), frame_});
    Entry& e = entries_.back();
    // The view points into the caller's memory, which may not outlive this call.
    e.look.font = {};  // the name is the entry's own `font`
    return e.texture.get();
}

std::shared_ptr<Texture> GlTextCache::Render(const std::string& text, const TextLook& look) {
    Face* face = FaceOf(look.font);
    TTF_Font* fill = Font(*face, look.pixelSize, 0);
    TTF_Font* outline = look.stroke > 0 ? Font(*face, look.pixelSize, look.stroke) : nullptr;
    if (!fill) return nullptr;
    // Set before measuring, since bold changes the widths and the font may still carry the style
    // of an earlier text.
    TTF_SetFontStyle(fill, look.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    if (outline) TTF_SetFontStyle(outline, look.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);

    std::string run;
    // Copies the part because SDL_ttf wants a terminated string; a run that cannot be measured
    // counts as 0 wide.
    auto widthOf = [&](std::string_view part) {
        run.assign(part);
        int w = 0, h = 0;
        return TTF_SizeUTF8(fill, run.c_str(), &w, &h) == 0 ? float(w) : 0.f;
    };
    std::vector<TextStamp::Line> lines;
    TextStamp::BreakLines(text, float(look.wrapWidth), widthOf, lines);
    std::vector<SDL_Surface*> fills(lines.size(), nullptr), strokes(lines.size(), nullptr);
    // Starts at 1 so that a text of blank lines still gets a texture with some width.
    int widest = 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        run.assign(text, lines[i].begin, lines[i].end - lines[i].begin);
        // A blank line has no surfaces but keeps its index, and so its row in the block.
        if (run.empty()) continue;
        fills[i] = RenderRun(fill, run);
        if (outline) strokes[i] = RenderRun(outline, run);
        if (fills[i]) widest = std::max(widest, fills[i]->w);
    }
    const int pad = look.stroke;
    const int skip = TTF_FontLineSkip(fill);
    // With a font height of 20, a line skip of 24, three lines and a stroke of 2, this gives 24 +
    // 48 = 72, and 76 with the padding.
    const int height = std::max(TTF_FontHeight(fill), skip) + skip * (int(lines.size()) - 1);
    const int w = std::min(kMaxSide, widest + 2 * pad), h = std::min(kMaxSide, height + 2 * pad);
    auto tex = std::make_shared<Texture>(w, h);
    tex->releaseAfterUpload = true;
    uint8_t* out = tex->data();
    std::memset(out, 0, size_t(w) * size_t(h) * 4);
    // Letters over their outline, each line placed in the block by the alignment.
    auto blend = [&](SDL_Surface* s, int x0, int y0, const Color& c, bool over) {
        if (!s) return;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            const int ty = y0 + y;
            if (ty < 0 || ty >= h) continue;
            // Rows are stepped by pitch, which may be larger than four bytes per pixel times the
            // width.
            const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                const int tx = x0 + x;
                if (tx < 0 || tx >= w) continue;
                const float a = row[x * 4 + 3] / 255.f;
                if (a <= 0.f) continue;
                uint8_t* p = out + (size_t(ty) * size_t(w) + size_t(tx)) * 4;
                const float under = p[3] / 255.f;
                // Colours are stored unmultiplied, hence the division by the resulting alpha.
                // Coverage 0.5 over an opaque stroke mixes both colours evenly at alpha 1; over
                // nothing it gives the pure letter colour at alpha 0.5. When not `over`, the
                // colour is replaced and the larger alpha stays, so overlapping lines do not thin
                // each other.
                const float alpha = over ? a + under * (1.f - a) : std::max(a, under);
                const float k = over && alpha > 0.f ? a / alpha : 1.f;
                p[0] = Byte(p[0] / 255.f * (1.f - k) + c.r * k);
                p[1] = Byte(p[1] / 255.f * (1.f - k) + c.g * k);
                p[2] = Byte(p[2] / 255.f * (1.f - k) + c.b * k);
                p[3] = Byte(alpha);
            }
        }
        SDL_UnlockSurface(s);
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!fills[i]) continue;
        const int x = pad + int(std::lround(float(widest - fills[i]->w) * look.align));
        const int y = pad + int(i) * skip;
        if (outline) {
            // The outlined run is larger by the stroke on each side, so it starts that much
            // further up and left to lie evenly around the letters.
            blend(strokes[i], x - pad, y - pad, look.strokeColor, false);
            blend(fills[i], x, y, look.color, true);
        } else {
            blend(fills[i], x, y, Color::White(), false);
        }
    }
    // Null surfaces of blank or failed lines are fine here: `SDL_FreeSurface` ignores them.
    for (SDL_Surface* s : fills) SDL_FreeSurface(s);
    for (SDL_Surface* s : strokes) SDL_FreeSurface(s);
    tex->Apply();
    return tex;
}

void GlTextCache::ForgetGpu() {
    for (auto& e : entries_) e.texture->gpuHandle = 0;
}

void GlTextCache::EndFrame() {
    // The sweep runs on every 600th frame only, so an unseen text goes 601 to 1200 frames after
    // its last use.
    ++frame_;
    // Texts unseen for ten seconds at 60 frames per second go.
    if (frame_ % 600 == 0)
        std::erase_if(entries_, [this](const Entry& e) { return frame_ - e.lastUsed > 600; });
}

}  // namespace veka
