#pragma once
#include "effects/AdaptUI.h"
#include "platform/core/Ref.h"

namespace veka {

class Camera;
class GameObject;

/// Frames the village for a phone or a tablet: the camera's size and the ground made for that form.
class MercenaireAdaptUI : public AdaptUI {
public:
    float orthographicSizeIphone = 7.73f;
    float orthographicSizeIpad = 8.35f;
    /// The main camera when left empty.
    Ref<Camera> camera;
    Ref<GameObject> groundIphone;
    Ref<GameObject> groundIpad;

protected:
    void onMobile() override { Apply(orthographicSizeIphone, false); }
    void onTablet() override { Apply(orthographicSizeIpad, true); }

private:
    void Apply(float size, bool tablet);
};

}  // namespace veka
