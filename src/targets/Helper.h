#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class Collider;
class HelperArea;
class Transform;

/// An aiming aid: a catch zone around a target that pulls a kunai thrown through it onto `_transform`.
class Helper : public Component {
public:
    Ref<Transform> _transform;
    /// The catch zone: a capsule or a sphere.
    Ref<Collider> _collider;
    bool initOnStart = true;
    Ref<HelperArea> _helperArea;
    /// Keeps the catch zone the same size on screen whatever the target's distance.
    bool usePixelSize = true;
    float heightPixel = 200.f;
    float widthPixel = 200.f;

    Transform* GetTransform() const { return _transform.Get(); }
    HelperArea* GetHelperArea() const;

    /// Scales the on-screen size by the interface scale and joins the area.
    void Init();
    /// On-screen size in reference pixels; `Init` does not scale it again.
    void SetSize(const Vector2& size);
    /// The point a kunai homes into.
    Transform* Hit() const { return _transform.Get(); }
    bool isActive() const;
    void ActiveHelper(bool value);

    void Start() override;
    void Update() override;

private:
    /// The size already holds the interface scale (set by `SetSize` or a first `Init`).
    bool scaled_ = false;
};

}  // namespace veka
