#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Image;
class Text;
class Transform;

/// Moves the sample scene: spins the meshes, leads the trail after the mouse (or round a circle), fills
/// the gauges.
class SampleSceneDriver : public Component {
public:
    Ref<Transform> follower;
    Ref<Transform> spinner;
    Ref<Image> radialGauge;
    Ref<Image> barGauge;
    Ref<Text> counter;
    void Update() override;

private:
    float elapsed_ = 0.f;
    int shownSecond_ = -1;
};

}  // namespace veka
