#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class GridMovement;
class Sprite;
class SpriteRenderer;

/// How a pirate looks: its walk frames while it walks (facing the way it goes), a flash when struck, lying
/// once fallen.
class PirateLook : public Component {
public:
    Ref<SpriteRenderer> renderer;
    Ref<GridMovement> movement;
    std::vector<std::shared_ptr<Sprite>> walk;
    float walkFps = 6.f;
    std::shared_ptr<Sprite> hit;
    float hitSeconds = 0.15f;
    std::shared_ptr<Sprite> fall;

    /// Wired to a kunai hit.
    void Hit() { hitLeft_ = hitSeconds; }
    /// Wired to the pirate's `onDead`.
    void Fall();
    bool Fallen() const { return fallen_; }

    void Update() override;

private:
    void Show(const std::shared_ptr<Sprite>& sprite);
    float hitLeft_ = 0.f;
    float walked_ = 0.f;
    bool fallen_ = false;
};

}  // namespace veka
