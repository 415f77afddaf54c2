#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class Collider;
class RaycastDetection;
class Transform;

/// Decides whether one sword stroke crossed a row of zones in order (either way round): resolved once
/// every zone was crossed, failed when the stroke leaves the path or skips a zone.
class PathCollider : public Component {
public:
    struct PathElement {
        Ref<RaycastDetection> current;
        Ref<Transform> currentTransform;
        Ref<RaycastDetection> prev;
        Ref<RaycastDetection> next;
    };

    /// The zones, in path order.
    std::vector<Ref<RaycastDetection>> _raycastDetectionElement;
    std::vector<PathElement> _pathElements;
    /// The zone around the whole path.
    Ref<RaycastDetection> _pathArea;
    Event<> _onResolve;
    Event<> _onFailed;
    int _nbElementHit = 0;
    PathElement _lastElementHit;
    bool firstPositionIsInit = false;
    Vector3 _firstPositionHit{0, 0, 0};
    bool isReverse = false;
    bool isResolved = false;

    PathCollider() { DisableFrameHooks(); }

    void Start() override;
    void SetFirstPosition(const Vector3& point);
    void HitPathElement(const PathElement& element);
    void OtherHitElement(Collider* collider);
    void Failed(const Vector3& end);
    void Resolve();
    /// A two-zone path only: the stroke from `start` to `end` runs within 30° of zone 0 → zone 1.
    bool inSameDirectionPath(const Vector3& start, const Vector3& end) const;

private:
    bool IsOwnCollider(const Collider* collider) const;
};

}  // namespace veka
