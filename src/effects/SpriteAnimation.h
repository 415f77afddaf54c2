#pragma once
#include <memory>
#include <vector>

#include "common/TournamentTypes.h"
#include "effects/CustomFixedUpdate.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace veka {

class SpriteSheet;

/// A flip-book on a world sprite: plays `sprites` at `_frameRate` frames per second, whatever the screen's rate.
class SpriteAnimation : public Component {
public:
    /// When the animation plays by itself: never, when enabled, when created, when it starts.
    enum class StartMode { NONE = 0, ENABLE = 1, AWAKE = 2, START = 3 };

    UpdateMode updateMode = UpdateMode::NORMAL;
    StartMode playOn = StartMode::NONE;
    bool Loop = true;
    bool HideOnStop = true;
    /// Read when the object is created.
    float _frameRate = 24.f;
    std::vector<std::shared_ptr<Sprite>> sprites;
    /// Defaults to the sprite renderer of the same object.
    Ref<SpriteRenderer> spriteRenderer;
    Event<> OnStart;
    Event<> OnStop;
    bool play = false;
    /// The next frame to show.
    int _index = 0;
    /// The picture shown before the last `Play`.
    std::shared_ptr<Sprite> _defautSprite;
    CustomFixedUpdate _CustomFixedUpdate;

    /// Takes the sheet's frames and frame rate (before the object is created).
    void SetSheet(const SpriteSheet& sheet);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    /// Shows the first frame at once and plays from there.
    void Play();
    void Stop();
    void PlayAtPosition(const Vector3& position);
    void PlayAtPosition(const Transform& target);
    /// Stops and shows again the picture shown before playing.
    void ResetDefault();

private:
    void _FixedUpdate();
    void Show(const std::shared_ptr<Sprite>& sprite);
};

}  // namespace veka
