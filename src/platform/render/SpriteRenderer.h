#pragma once
#include <memory>

#include "platform/render/ComponentList.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace veka {

/// How a sprite meets sprite masks.
enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

/// Draws a sprite at its object's transform: tinted, flipped, sorted by layer and order.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    void SetSprite(const std::string& path) { sprite = Sprite::Load(path); }
    /// Size of the drawn sprite in local units (before the transform's scale).
    Vector2 size() const { return sprite ? sprite->size() : Vector2(0); }
    /// World-space corners, counter-clockwise from bottom-left.
    void WorldCorners(Vector3 out[4]) const;

    void OnEnable() override { ComponentList<SpriteRenderer>::Add(this); }
    void OnDisable() override { ComponentList<SpriteRenderer>::Remove(this); }
    void OnDestroy() override { ComponentList<SpriteRenderer>::Remove(this); }
    int listIndex = -1;
};

}  // namespace veka
