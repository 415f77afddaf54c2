#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace veka {

class Texture;

/// A region of a picture drawn in the world: `rect` in picture pixels (origin top-left), `pivot` in 0..1 of
/// the region (origin bottom-left), `pixelsPerUnit` pixels per world unit.
class Sprite {
public:
    /// The whole picture at `path` (placeholder when missing), pivot at its centre, 100 pixels per unit. Cached.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vector4 rect = {0, 0, -1, -1},
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Vector4 rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Size in world units.
    Vector2 size() const { return Vector2(rect_.z, rect_.w) / pixelsPerUnit_; }
    /// Texture coordinates of the region: (u0, v0, u1, v1), v0 at the top row.
    Vector4 uv() const;
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

private:
    std::shared_ptr<Texture> texture_;
    Vector4 rect_{0, 0, 1, 1};
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.f;
    std::string name_;
};

}  // namespace veka
