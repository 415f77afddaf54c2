#pragma once
#include <memory>

#include "platform/render/ComponentList.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace veka {

/// A shape (the sprite's pixels above `alphaCutoff`) that sprites with a mask interaction are clipped to; inside a
/// sorting group, only that group's sprites.
class SpriteMask : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;

    void SetSprite(const std::string& path) { sprite = Sprite::Load(path); }
    void WorldCorners(Vector3 out[4]) const;

    void OnEnable() override { ComponentList<SpriteMask>::Add(this); }
    void OnDisable() override { ComponentList<SpriteMask>::Remove(this); }
    void OnDestroy() override { ComponentList<SpriteMask>::Remove(this); }
    int listIndex = -1;
};

}  // namespace veka
