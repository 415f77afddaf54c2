#pragma once
#include <memory>
#include <vector>

#include "effects/CustomFixedUpdate.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace veka {

class SpriteSheet;

/// A flip-book on an interface picture, forwards or backwards, at `_frameRate` frames per second.
class UISpriteAnimation : public Component {
public:
    /// When the animation plays by itself: never, when enabled, when created, when it starts.
    enum class StartMode { NONE = 0, ENABLE = 1, AWAKE = 2, START = 3 };
    /// Game time (slowed and stopped with the game) or real time (runs while the game is paused).
    enum class UpdateMode { NORMAL = 0, UNSCALETIME = 1 };

    UpdateMode updateMode = UpdateMode::NORMAL;
    StartMode playOn = StartMode::NONE;
    bool Loop = true;
    /// Read at every `Play` and `ReversePlay`.
    float _frameRate = 24.f;
    std::vector<std::shared_ptr<Sprite>> sprites;
    /// Defaults to the image of the same object.
    Ref<Image> image;
    Event<> OnStart;
    Event<> OnStop;
    bool play = false;
    /// The next frame to show.
    int _index = 0;
    CustomFixedUpdate _CustomFixedUpdate;

    bool HideOnStop() const { return hideOnStop; }
    void SetHideOnStop(bool value) { hideOnStop = value; }

    /// Takes the sheet's frames and frame rate.
    void SetSheet(const SpriteSheet& sheet);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    /// Shows the first frame at once and plays towards the last.
    void Play();
    /// Shows the last frame at once and plays towards the first.
    void ReversePlay();
    void Stop();

private:
    void Begin(int firstFrame, bool reverse);
    void _FixedUpdate();
    void Show(const std::shared_ptr<Sprite>& sprite);

    bool hideOnStop = true;
    bool _reverse = false;
    /// Nothing is fed before the first play.
    bool _fed = false;
};

}  // namespace veka
