#include "platform/render/gl/CanvasPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/TextStamp.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/render/gl/GlTextCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veka {

namespace {
// Pictures of interface images, by image, so that a frame looks no path up.
struct Picture {
    std::string path;
    std::shared_ptr<Texture> texture;
    int64_t seen = 0;
};
// Built on first use. The keys are only compared as addresses and not followed, so an entry may
// outlive its image until the periodic sweep in Paint.
std::unordered_map<const Image*, Picture>& Pictures() {
    static std::unordered_map<const Image*, Picture> map = [] {
        std::unordered_map<const Image*, Picture> m;
        m.reserve(512);
        return m;
    }();
    return map;
}
// Advanced by one on each Paint, so ages are measured in painted frames, not in time.
int64_t g_frame = 0;
const Vector4 kFlat{-1, -1, -1, -1};

/// The picture of an image (none for a plain rectangle).
const std::shared_ptr<Texture>& PictureOf(const Image& image) {
    static const std::shared_ptr<Texture> none;
    if (image.overrideSprite) return image.overrideSprite->texture();
    if (image.sprite.empty()) return none;
    // A new image may reuse the address of a destroyed one; comparing the path below catches that,
    // as it does a sprite changed on the same image. The returned reference points into the map
    // and holds until the entry is erased, which happens only outside the drawing of objects.
    Picture& p = Pictures()[&image];
    if (!p.texture || p.path != image.sprite) {
        p.path = image.sprite;
        p.texture = Texture::Load(image.sprite);
    }
    p.seen = g_frame;
    return p.texture;
}

/// Halved copies of a picture, made once, for drawing it at half its size or less: sharper than reading the
/// whole picture bilinearly, and far cheaper for a software renderer.
struct Levels {
    // Weak, so that the halved copies do not keep a picture alive that everyone else has dropped.
    std::weak_ptr<Texture> source;
    uint64_t version = 0;
    /// Each half the one before; the first half the source. For a picture read from its file only the levels
    /// drawn are made, straight from the file (the others stay empty).
    std::vector<std::shared_ptr<Texture>> halves;
};
std::unordered_map<const Texture*, Levels>& Reduced() {
    static std::unordered_map<const Texture*, Levels> map = [] {
        std::unordered_map<const Texture*, Levels> m;
        m.reserve(256);
        return m;
    }();
    return map;
}

/// A box filter weighted by coverage, so that see-through edges do not darken.
std::shared_ptr<Texture> Halve(const Texture& t) {
    const int w = std::max(1, t.width() / 2), h = std::max(1, t.height() / 2);
    auto out = std::make_shared<Texture>(w, h);
    out->filterMode = t.filterMode;
    out->wrapMode = t.wrapMode;
    out->releaseAfterUpload = true;
    const uint8_t* src = t.data();
    uint8_t* dst = out->data();
    const size_t row = size_t(t.width()) * 4;
    for (int y = 0; y < h; ++y) {
        const uint8_t* top = src + size_t(std::min(t.height() - 1, 2 * y)) * row;
        const uint8_t* bottom = src + size_t(std::min(t.height() - 1, 2 * y + 1)) * row;
        uint8_t* q = dst + size_t(y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x, q += 4) {
            const size_t left = size_t(2 * x) * 4, right = size_t(std::min(t.width() - 1, 2 * x + 1)) * 4;
            const uint8_t* p[4] = {top + left, top + right, bottom + left, bottom + right};
            const uint32_t alpha = uint32_t(p[0][3]) + p[1][3] + p[2][3] + p[3][3];
            // Opaque blocks (most of a backdrop): the same rounding as the weighted mean, without dividing.
            if (alpha == 4 * 255) {
                for (int c = 0; c < 3; ++c) q[c] = uint8_t((uint32_t(p[0][c]) + p[1][c] + p[2][c] + p[3][c] + 2) / 4);
            } else {
                for (int c = 0; c < 3; ++c) {
                    uint32_t sum = 0;
                    for (const uint8_t* s : p) sum += uint32_t(s[c]) * s[3];
                    q[c] = alpha ? uint8_t((sum + alpha / 2) / alpha) : 0;
                }
            }
            q[3] = uint8_t((alpha + 2) / 4);
        }
    }
    out->Apply();
    return out;
}

/// The smallest of the picture's halvings still as large as the rectangle it is drawn in.
const Texture* LevelFor(const std::shared_ptr<Texture>& tex, float width, float height) {
    if (!tex || float(tex->width() / 2) < width || float(tex->height() / 2) < height) return tex.get();
    Levels& levels = Reduced()[tex.get()];
    if (levels.source.lock() != tex || levels.version != tex->version) levels = {tex, tex->version, {}};
    if (tex->readsFromFile() && !tex->hasPixels()) {
        // A file's picture is reduced straight from the file, never decoded whole for it.
        int k = 0, w = tex->width(), h = tex->height();
        for (; w >= 2 && h >= 2 && float(w / 2) >= width && float(h / 2) >= height; w /= 2, h /= 2) ++k;
        if (levels.halves.size() < size_t(k)) levels.halves.resize(size_t(k));
        auto& level = levels.halves[size_t(k - 1)];
        if (!level) level = Texture::Scaled(*tex, w, h);
        return level.get();
    }
    const Texture* level = tex.get();
    bool made = false;
    for (size_t i = 0; level->width() >= 2 && level->height() >= 2 && float(level->width() / 2) >= width &&
                       float(level->height() / 2) >= height;
         ++i) {
        if (i == levels.halves.size() || !levels.halves[i]) {
            // A half whose pixels went with its upload cannot be halved again: the chain starts over.
            if (i > 0 && !level->hasPixels()) {
                levels.halves.clear();
                level = tex.get();
                i = size_t(-1);
                continue;
            }
            if (i == levels.halves.size()) levels.halves.push_back(Halve(*level));
            else levels.halves[i] = Halve(*level);
            made = true;
        }
        level = levels.halves[i].get();
    }
    if (made) tex->DoneReading();
    return level;
}

/// The interface's texts, in every face, for one backend and its context. Another backend or context (a new
/// window) starts afresh: what the old one uploaded names nothing in the new one.
GlTextCache& TextsFor(const GlRenderBackend& backend) {
    struct Slot {
        const GlRenderBackend* backend = nullptr;
        SDL_GLContext context = nullptr;
        std::unique_ptr<GlTextCache> cache;
    };
    static Slot slot;
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (!slot.cache || slot.backend != &backend || slot.context != context) {
        if (slot.cache) slot.cache->ForgetGpu();
        for (auto& [image, picture] : Pictures())
            if (picture.texture) picture.texture->gpuHandle = 0;
        Pictures().clear();
        for (auto& [source, levels] : Reduced())
            for (auto& half : levels.halves)
                if (half) half->gpuHandle = 0;
        Reduced().clear();
        slot.cache = std::make_unique<GlTextCache>();
        slot.cache->Init(TextStamp::FontFile());
        slot.backend = &backend;
        slot.context = context;
    }
    return *slot.cache;
}

// Fractions of the free space to leave before the text, 0 at the box's low edge and 1 at its high
// edge. Upper gives 1 because y grows upward here.
Vector2 AlignOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft: return {0, 1};
        case TextAnchor::UpperCenter: return {0.5f, 1};
        case TextAnchor::UpperRight: return {1, 1};
        case TextAnchor::MiddleLeft: return {0, 0.5f};
        case TextAnchor::MiddleCenter: return {0.5f, 0.5f};
        case TextAnchor::MiddleRight: return {1, 0.5f};
        case TextAnchor::LowerLeft: return {0, 0};
        case TextAnchor::LowerCenter: return {0.5f, 0};
        case TextAnchor::LowerRight: return {1, 0};
    }
    return {0, 1};
}
}  // namespace

// The hook is a static member, so it is shared by all backends; Paint is told which one is
// drawing.
void CanvasPainter::Install() { GlRenderBackend::paintCanvas = &CanvasPainter::Paint; }

// The order is fixed: the counter first, so that pictures are dated with this frame, then the
// caches for the current context, then the drawing, and the clean-up last, when no reference into
// the maps is in use.
void CanvasPainter::Paint(GlRenderBackend& backend) {
    ++g_frame;
    GlTextCache& texts = TextsFor(backend);
    for (Canvas* canvas : Canvas::RootCanvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        PaintObject(backend, texts, *canvas->gameObject(), canvas->scaleFactor());
    }
    texts.EndFrame();
    // Forget images not drawn for a minute (most are destroyed).
    if (g_frame % 3600 == 0) {
        // Pictures go first, as dropping them may free the last owner of a texture and let its
        // halves expire in the same pass. An entry last seen in frame 1 is 3599 frames old at
        // frame 3600 and stays; it goes at frame 7200.
        std::erase_if(Pictures(), [](const auto& kv) { return g_frame - kv.second.seen > 3600; });
        std::erase_if(Reduced(), [](const auto& kv) { return kv.second.source.expired(); });
    }
}

// An inactive object hides its whole subtree, while a disabled component hides only itself. The
// object's own components are drawn before its children, which therefore appear on top.
void CanvasPainter::PaintObject(GlRenderBackend& backend, GlTextCache& texts, const GameObject& object, float scale) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        if (component->isDestroyed() || !component->enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(component.get())) {
            ScreenRect r = image->GetScreenRect();
            const std::shared_ptr<Texture>& picture = PictureOf(*image);
            const Texture* tex = picture.get();
            Vector2 mn = r.min(), mx = r.max();
            const Vector4 uv = image->overrideSprite ? image->overrideSprite->uv() : Vector4(0, 0, 1, 1);
            // Shrinks the rectangle about its centre to the picture's proportions. A square
            // picture in a 200 x 100 box has aspect 1 against 2, so it becomes 100 x 100 with 50
            // free on either side.
            if (image->preserveAspect && tex && r.width > 0 && r.height > 0) {
                const Vector4 region = image->overrideSprite ? image->overrideSprite->rect()
                                                             : Vector4(0, 0, float(tex->width()), float(tex->height()));
                float aspect = std::max(1.f, region.z) / std::max(1.f, region.w);
                if (r.width / r.height > aspect) {
                    float w = r.height * aspect;
                    mn.x = r.center().x - w * 0.5f;
                    mx.x = mn.x + w;
                } else {
                    float h = r.width / aspect;
                    mn.y = r.center().y - h * 0.5f;
                    mx.y = mn.y + h;
                }
            }
            UiFill fill = UiFill::None;
            if (image->type == Image::Type::Filled) {
                switch (image->fillMethod) {
                    case Image::FillMethod::Horizontal: fill = UiFill::Horizontal; break;
                    case Image::FillMethod::Vertical: fill = UiFill::Vertical; break;
                    default: fill = UiFill::Radial360; break;
                }
            }
            // Done after the aspect, which needs the full size. Sprites are left out because they
            // may show just a region, and the size of the whole texture would then say nothing
            // about how far that region is reduced.
            if (!image->overrideSprite) tex = LevelFor(picture, mx.x - mn.x, mx.y - mn.y);
            // A plain rectangle is drawn flat: texture coordinates below zero tell the shader to read no texture.
            backend.UiRect(mn, mx, image->renderColor(), tex, tex ? uv : kFlat, fill, image->fillAmount(),
                           image->fillOrigin, image->fillClockwise);
        } else if (auto* text = dynamic_cast<const Text*>(component.get())) {
            PaintText(backend, texts, *text, scale);
        }
    }
    const Transform* t = object.transform();
    for (const Transform* child : t->children()) PaintObject(backend, texts, *child->gameObject(), scale);
}

void CanvasPainter::PaintText(GlRenderBackend& backend, GlTextCache& texts, const Text& text, float scale) {
    const Color color = text.renderColor();
    if (text.text.empty() || color.a <= 0) return;
    const ScreenRect r = text.GetScreenRect();
    const Vector2 align = AlignOf(text.alignment);
    TextLook look;
    look.font = text.font;
    // The text is laid out at its final pixel size, so a size of 20 at scale 1.5 is set at 30
    // rather than stretched.
    look.pixelSize = int(std::lround(float(text.fontSize) * scale));
    look.wrapWidth = std::max(1, int(r.width));
    look.align = align.x;
    // Without an outline, the look holds no colour of this text and the tint alone colours it.
    const bool stroked = text.strokeWidth > 0 && text.strokeColor.a > 0;
    Color tint = color;
    if (stroked) {
        // Both colours live in the picture; the colour's alpha fades it.
        look.stroke = std::max(1, int(std::lround(text.strokeWidth * scale)));
        look.color = {color.r, color.g, color.b, 1.f};
        look.strokeColor = {text.strokeColor.r, text.strokeColor.g, text.strokeColor.b, 1.f};
        // One alpha fades letters and outline together: 0.5 and 0.5 give 0.25 for both.
        tint = {1.f, 1.f, 1.f, color.a * text.strokeColor.a};
    }
    const Texture* tex = texts.Get(text.text, look);
    if (!tex) return;
    // The letters are aligned in the box; their outline may reach past it.
    const float pad = float(look.stroke);
    const float w = float(tex->width()), h = float(tex->height());
    // The padding is taken out before aligning and then stepped back over. With a 60 wide picture,
    // padding 5 and a box 200 wide from x = 100, centring gives 100 + 150 * 0.5 - 5 = 170, so the
    // letters span 175 to 225 around the centre 200. Rounding keeps the picture's pixels on screen
    // pixels, so it stays sharp.
    const float x = std::round(r.x + (r.width - (w - 2 * pad)) * align.x - pad);
    const float y = std::round(r.y + (r.height - (h - 2 * pad)) * align.y - pad);
    backend.UiRect({x, y}, {x + w, y + h}, tint, tex);
}

}  // namespace veka
