#pragma once
#include <memory>

#include "platform/input/Input.h"
#include "powers/SpecialPower.h"

namespace veka {

class Animator;
class GestureRecognizer;
class ScaleGestureRecognizer;

/// The bow's zoom, a power: a two-finger spread zooms in, a pinch zooms out; with a mouse, the wheel
/// (away: in, towards: out) or the key toggles it.
class ZoomBow : public SpecialPower {
public:
    /// The camera's animator ("Zoom", "Unzoom").
    Ref<Animator> animationCameraZoom;
    std::shared_ptr<ScaleGestureRecognizer> scaleGesture;
    bool isPositive = false;
    float lastScale = 1.f;
    bool firstExecuting = true;
    KeyCode key = KeyCode::Z;

    ZoomBow();
    ~ZoomBow() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reload() override;
    void PlayAction() override;
    void Stop() override;
    /// Every state change of the pinch.
    void ScaleGestureCallback(GestureRecognizer& gesture);

private:
    void ZoomIn();
    void ZoomOut();
};

}  // namespace veka
