#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"

namespace veka {

class BowJoystickGesture;
class Image;
class PanGestureRecognizer;
class RectTransform;

/// Draws the bow from the throw button: a press on it, a pull back (the farther, the stronger), a release
/// that shoots; or the key held (the draw grows with time) and let go. Hold-free, a press on the button or
/// the key starts a draw that grows with time and the next press shoots. Drives the button's draw gauge.
class BowDraw : public Component {
public:
    Ref<BowJoystickGesture> bow;
    /// The draw gauge (0 to 1).
    Ref<Image> Filled;
    /// The mark of where the drawn arrow would come down, shown while drawing.
    Ref<RectTransform> reach;
    /// Pull, pixels, for a full draw.
    float drawPixels = 600.f;
    /// Gauge growth per second while the key is held.
    float keyFillPerSecond = 0.8f;
    KeyCode key = KeyCode::Space;
    /// Read from the player's settings when the component starts.
    bool holdFree = false;
    std::string drawSound = "jauge/remplissage";
    float drawVolume = 0.4f;

    bool drawing() const { return drawing_; }
    float draw() const { return fill_; }

    BowDraw();
    ~BowDraw() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetFill(float value);
    void Release();
    bool Touching() const;
    void HoldFreeUpdate();
    std::shared_ptr<PanGestureRecognizer> pan_;
    bool drawing_ = false;
    bool byKey_ = false;
    bool wasTouching_ = false;
    float fill_ = 0.f;
};

}  // namespace veka
