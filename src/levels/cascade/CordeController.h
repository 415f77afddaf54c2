#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class LineRenderer;
class Transform;

/// Keeps the rope's line on its control points.
class CordeController : public Component {
public:
    Ref<LineRenderer> cordeRenderer;
    std::vector<Ref<Transform>> controlerPoints;
    void Update() override;
};

}  // namespace veka
