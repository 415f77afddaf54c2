/*
 * Copies the control points' world positions into the line on each update; the shorter of the two
 * lists sets how many vertices are moved.
 */
#include "levels/cascade/CordeController.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"

namespace veka {

void CordeController::Update() {
    LineRenderer* line = cordeRenderer.Get();
    if (!line) return;
    const int n = std::min(line->positionCount(), int(controlerPoints.size()));
    for (int i = 0; i < n; ++i)
        if (const Transform* p = controlerPoints[size_t(i)].Get()) line->SetPosition(i, p->position());
}

}  // namespace veka
