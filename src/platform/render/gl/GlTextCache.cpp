#include "platform/render/gl/GlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/render/Texture.h"
#include "platform/services/Log.h"

namespace veka {

GlTextCache::~GlTextCache() {
    entries_.clear();
    for (auto& f : fonts_) TTF_CloseFont(f.second);
    if (ok_) TTF_Quit();
}

bool GlTextCache::Init(const std::string& fontFile) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text rendering unavailable: ") + TTF_GetError());
        return false;
    }
    fontFile_ = fontFile;
    ok_ = true;
    entries_.reserve(256);
    if (!Font(32)) {
        Log::Error("Font unreadable: " + fontFile + " (" + TTF_GetError() + ")");
        ok_ = false;
        TTF_Quit();
    }
    return ok_;
}

TTF_Font* GlTextCache::Font(int pixelSize) {
    for (auto& f : fonts_)
        if (f.first == pixelSize) return f.second;
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (font) fonts_.emplace_back(pixelSize, font);
    return font;
}

const Texture* GlTextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
    if (!ok_ || text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 300);
    for (auto& e : entries_)
        if (e.size == pixelSize && e.bold == bold && e.wrap == wrapWidth && e.text == text) {
            e.lastUsed = frame_;
            return e.texture.get();
        }
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, Uint32(wrapWidth))
                                   : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, 0);
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(tex->data() + size_t(y) * size_t(rgba->w) * 4, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    tex->Apply();
    if (entries_.size() >= 512) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
        entries_.erase(oldest);
    }
    entries_.push_back({text, pixelSize, bold, wrapWidth, std::move(tex), frame_});
    return entries_.back().texture.get();
}

void GlTextCache::EndFrame() {
    ++frame_;
    // Texts unseen for ten seconds at 60 frames per second go.
    if (frame_ % 600 == 0)
        std::erase_if(entries_, [this](const Entry& e) { return frame_ - e.lastUsed > 600; });
}

}  // namespace veka
