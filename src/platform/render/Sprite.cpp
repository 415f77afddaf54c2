/*
 * Cuts sprites out of textures and converts their pixel regions to texture coordinates; loading by
 * path goes through Resources.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

#include "platform/render/Texture.h"
#include "platform/services/Resources.h"

namespace veka {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector4 rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    if (!texture) texture = std::make_shared<Texture>(1, 1);
    // A negative width or height, as in the default rect, selects the whole picture. The texture
    // must be replaced before this, as its size is read here.
    if (rect.z < 0 || rect.w < 0) rect = {0, 0, float(texture->width()), float(texture->height())};
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    s->name_ = s->texture_->name();
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    // The loader is registered once, before the first Resources::Load that needs it.
    static bool installed = false;
    if (!installed) {
        installed = true;
        Resources::SetLoader<Sprite>(
            [](const std::string& p) -> std::shared_ptr<Sprite> { return Create(Texture::Load(p)); });
    }
    return Resources::Load<Sprite>(path);
}

Vector4 Sprite::uv() const {
    float w = float(std::max(1, texture_->width())), h = float(std::max(1, texture_->height()));
    // In a 200×100 picture, the rect {50, 0, 100, 50} gives {0.25, 0, 0.75, 0.5}.
    return {rect_.x / w, rect_.y / h, (rect_.x + rect_.z) / w, (rect_.y + rect_.w) / h};
}

}  // namespace veka
