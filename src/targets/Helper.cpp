/*
 * Holds an aiming aid's catch zone at a steady screen size by turning a pixel rectangle at the
 * target's depth into world units on each update. `Init` or `SetSize` first brings the pixel size
 * to the interface scale. `Init` also enters the aid in its area, which reads `isActive` and
 * switches the aid off through `ActiveHelper`.
 */
#include "targets/Helper.h"

#include <cmath>

#include "mission/InterfaceManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "targets/HelperArea.h"

namespace veka {

namespace {
float ScaleFactor() {
    InterfaceManager* ui = InterfaceManager::Instance();
    return ui ? ui->GetRealScaleFactore() : 1.f;
}
// Shapes are rebuilt only when the size changes by more than a hundredth (a target moving at its depth
// would otherwise rebuild its catch zone every frame).
bool Differs(float a, float b) { return std::abs(a - b) > 0.01f * std::max(std::abs(a), std::abs(b)); }
}  // namespace

HelperArea* Helper::GetHelperArea() const { return _helperArea.Get(); }

void Helper::Start() {
    if (initOnStart) Init();
}

void Helper::Init() {
    // Without an interface manager the size stays unscaled and unmarked, so a later `Init` can
    // still scale it. At a factor of 1.5, 200 pixels become 300, and a second call leaves them at
    // 300.
    if (InterfaceManager::Instance() && !scaled_) {
        const float k = ScaleFactor();
        widthPixel *= k;
        heightPixel *= k;
        scaled_ = true;
    }
    if (_helperArea) _helperArea->AddHelper(this);
}

void Helper::SetSize(const Vector2& size) {
    const float k = ScaleFactor();
    widthPixel = size.x * k;
    heightPixel = size.y * k;
    scaled_ = true;
}

// The collider's enabled flag is the whole active state; an aid without a collider is never
// active.
bool Helper::isActive() const { return _collider && _collider->enabled(); }

void Helper::ActiveHelper(bool value) {
    if (_collider) _collider->SetEnabled(value);
}

void Helper::Update() {
    if (!_collider || !usePixelSize || !_transform) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 s = camera->WorldToScreenPoint(_transform->position());
    // Both corners keep the target's depth `s.z`, so under a perspective camera a farther target
    // gets a larger zone in world units.
    const Vector3 a = camera->ScreenToWorldPoint({s.x - widthPixel / 2, s.y - heightPixel / 2, s.z});
    const Vector3 b = camera->ScreenToWorldPoint({s.x + widthPixel / 2, s.y + heightPixel / 2, s.z});
    const float w = std::abs(b.x - a.x);
    const float h = std::abs(b.y - a.y);
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(_collider.Get())) {
        if (Differs(capsule->height(), h)) capsule->SetHeight(h);
        if (Differs(capsule->radius(), w)) capsule->SetRadius(w);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(_collider.Get())) {
        if (Differs(sphere->radius(), w)) sphere->SetRadius(w);
    }
}

}  // namespace veka
