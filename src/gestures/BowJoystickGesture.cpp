/*
 * Keeps an aiming cross on the screen, turns the bow toward the world point under it, and turns a
 * draw power into a shot. The joystick and the tap lock both move the cross, then refresh `_end`
 * by ray cast and face the bow to it. A throw compares the power with the cross height, both as
 * fractions of the screen height, so a higher cross needs a stronger draw. `_projectile` and
 * `_canThrow` carry the reload: a shot clears the flag, and a routine nocks a pooled arrow before
 * setting it again.
 */
#include "gestures/BowJoystickGesture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/GestureService.h"
#include "platform/input/TapGestureRecognizer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/SoundEffects.h"
#include "targets/ImpactScore.h"
#include "targets/Target.h"
#include "throwing/Projectile.h"
#include "throwing/Projectile3D.h"
#include "throwing/ProjectileManager.h"

namespace veka {

namespace {
constexpr float kPlaneRange = 1000.f;

// The scorer under a ray hit whose closest-point collider is on, and that collider.
const Collider* LockCollider(const RaycastHit& hit, ImpactScore*& score) {
    // `score` is written even when the result is null, for instance when the scorer's collider is
    // off, so callers must test the returned collider and not the score.
    score = hit.transform ? hit.transform->gameObject()->GetComponent<ImpactScore>() : nullptr;
    if (!score) return nullptr;
    const auto* c = dynamic_cast<const Collider*>(score->closestCollider.Get());
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

float ScreenW() { return float(Screen::width); }
float ScreenH() { return float(Screen::height); }
}  // namespace

BowJoystickGesture::BowJoystickGesture() = default;
BowJoystickGesture::~BowJoystickGesture() = default;

Camera* BowJoystickGesture::ProjectionCamera() const {
    return projectionCamera ? projectionCamera.Get() : Camera::main();
}

Projectile* BowJoystickGesture::GetProjectile() const { return _projectile.Get(); }

// Since the arrow is dropped here, passing true does not by itself allow a shot: ThrowProjectile
// also needs an arrow, which InitArrow supplies.
void BowJoystickGesture::CanThrow(bool value) {
    StopRoutine(reload_);
    _canThrow = value;
    _projectile = {};
}

Vector2 BowJoystickGesture::CrossPosition() const {
    const RectTransform* cross = Target.Get();
    return cross ? cross->GetScreenPosition() : Vector2(ScreenW() / 2, ScreenH() / 2);
}

// Applies the same scaling and the same Judge call as ThrowProjectile, so the mark and the shot
// agree. Keep the two in step when either changes.
Vector2 BowJoystickGesture::ReachOnScreen(float power) const {
    const Vector2 cross = CrossPosition();
    float b = 0.f;
    Judge(power * multiplyVelocity, cross.y / ScreenH(), nearPower, maxOverPower, b);
    return {cross.x, b * ScreenH()};
}

void BowJoystickGesture::SetCrossPosition(Vector2 position) {
    if (RectTransform* cross = Target.Get()) cross->SetScreenPosition(position);
}

bool BowJoystickGesture::Locked() const { return bool(_autoTargetTransform) || bool(_autoTarget); }

void BowJoystickGesture::FaceEnd() {
    if (Transform* bow = Bow.Get()) bow->LookAt(_end);
}

// With a = 0.6, n = 0.1 and maxOverPower = 0.2, a power of 0.1 is VERYUNDER (below 0.2), 0.3 is
// UNDER (below 0.5), 0.55 is GOOD and snaps `b` to 0.6, and 1.0 is cut to 0.8 and is OVER. For a
// cross lower than 4n the first limit is negative, so no positive power is VERYUNDER.
BowJoystickGesture::PowerType BowJoystickGesture::Judge(float power, float a, float n, float maxOverPower, float& b) {
    b = std::min(power, a + maxOverPower);
    if (b < a - 4.f * n) return PowerType::VERYUNDER;
    if (b < a - n) return PowerType::UNDER;
    if (b <= a + n) {
        b = a;
        return PowerType::GOOD;
    }
    return PowerType::OVER;
}

void BowJoystickGesture::Start() {
    tapGesture = std::make_shared<TapGestureRecognizer>();
    Ref<BowJoystickGesture> self(this);
    tapGesture->stateUpdated = [self](GestureRecognizer& g) {
        if (self) self->TapCallback(g);
    };
    GestureService::Install(Engine::Current()).AddGesture(tapGesture);
    if (Button* button = ThrowButton.Get())
        button->onClick.AddWiredListener(Ref<Object>(this), [self] {
            // The gauge is doubled, so half a gauge already gives 1, the full screen height,
            // before `multiplyVelocity` is applied.
            if (self && self->Filled) self->ThrowProjectile(2.f * self->Filled->fillAmount());
        });
    _end = GetWorldPositionOnPlane(Vector3(CrossPosition(), 0.f), 0.f);
    FaceEnd();
    InitArrow();
}

void BowJoystickGesture::OnDestroy() {
    if (tapGesture)
        if (GestureService* service = GestureService::Instance()) service->RemoveGesture(tapGesture.get());
}

void BowJoystickGesture::TapCallback(GestureRecognizer& gesture) {
    // The gesture stays registered until OnDestroy, so taps that arrive while the component is
    // disabled have to be dropped here.
    if (gesture.state() != GestureRecognizerState::Ended || !isActiveAndEnabled()) return;
    TapOnScreen({gesture.focusX(), gesture.focusY(), 0.f});
}

// The second parameter is ignored. A missing camera or a ray that hits nothing within range gives
// the world origin, which callers cannot tell from a real hit there.
Vector3 BowJoystickGesture::GetWorldPositionOnPlane(const Vector3& screenPosition, float) const {
    const Camera* camera = ProjectionCamera();
    RaycastHit hit;
    if (!camera || !Physics::Raycast(camera->ScreenPointToRay(screenPosition), hit, kPlaneRange, projectionPlane))
        return Vector3(0);
    return hit.point;
}

Vector3 BowJoystickGesture::GetWorldPositionOnPlaneLimit(const Vector3& screenPosition, float) const {
    const Camera* camera = ProjectionCamera();
    if (!camera) return Vector3(0);
    return GetWorldPositionOnPlaneLimit(camera->ScreenPointToRay(screenPosition));
}

Vector3 BowJoystickGesture::GetWorldPositionOnPlaneLimit(const Ray& ray) const {
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, Physics::kInfinity, limitMask)) return Vector3(0);
    return hit.point;
}

bool BowJoystickGesture::HitTarget(const Vector3& screenPosition, int mask, RaycastHit& hit) const {
    const Camera* camera = ProjectionCamera();
    return camera && Physics::Raycast(camera->ScreenPointToRay(screenPosition), hit, Physics::kInfinity, mask);
}

void BowJoystickGesture::InitArrow() {
    // An arrow already nocked is kept, which is why CanThrowAfter clears the reference before
    // calling this.
    if (_projectile) return;
    ProjectileManager* launcher = ProjectileManager::Instance();
    Projectile* arrow = launcher ? launcher->GetPooledProjectile() : nullptr;
    if (!arrow) return;
    // `_main`, when set, is the transform to move in place of the projectile's own.
    // ThrowProjectile makes the same choice to find where the shot starts.
    Transform* root = arrow->_main ? arrow->_main.Get() : arrow->transform();
    if (Transform* start = ArrowStart.Get()) {
        root->SetParent(start, false);
        root->SetLocalPosition(Vector3(0));
        root->SetLocalRotation(Quaternion(1, 0, 0, 0));
    }
    arrow->ResetProjectile();
    arrow->gameObject()->SetActive(true);
    // The bow's picture holds its own arrow: the nocked one, seen end-on, would read as a box over it. It
    // shows again when it flies.
    if (auto* flying = dynamic_cast<Projectile3D*>(arrow))
        if (Renderer* look = flying->Renderer()) look->forceHidden = true;
    _projectile = Ref<Projectile>(arrow);
}

void BowJoystickGesture::JoystickExecuted(OnScreenJoystick*, Vector2 amount) {
    // Small deflections are ignored before the lock is reset, so a stick almost at rest does not
    // cancel a tap lock.
    if (glm::length(amount) <= 0.1f) return;
    ResetAutoTarget();
    const Vector2 p = CrossPosition();
    // At 250 pixels per second, full deflection over a 0.02 s frame moves the cross 5 pixels. The
    // clamp keeps it on the screen, so the height fraction used by Judge stays between 0 and 1.
    SetCrossPosition({std::clamp(p.x + amount.x * Speed * Time::deltaTime, 0.f, ScreenW()),
                      std::clamp(p.y + amount.y * Speed * Time::deltaTime, 0.f, ScreenH())});
    _end = GetWorldPositionOnPlaneLimit(Vector3(CrossPosition(), 0.f), 0.f);
    FaceEnd();
}

void BowJoystickGesture::TapOnScreen(const Vector3& screenPoint) {
    RaycastHit hit;
    if (HitTarget(screenPoint, autotargetMask, hit)) {
        ImpactScore* score = nullptr;
        if (const Collider* c = LockCollider(hit, score)) {
            const Vector3 closest = c->ClosestPoint(hit.point);
            Transform* struck = hit.transform;
            _autoTarget = score->target;
            _autoTargetTransform = Ref<Transform>(struck);
            // The point is stored in the struck transform's local space, so LateUpdate can follow
            // it as the target moves or turns. A tap that finds nothing leaves an earlier lock in
            // place.
            _localAutoTarget = struck->InverseTransformPoint({closest.x, closest.y, struck->position().z});
        }
    }
    Log::Trace("Single tap at " + std::to_string(screenPoint.x) + "," + std::to_string(screenPoint.y));
}

void BowJoystickGesture::ResetAutoTarget() {
    _autoTarget = {};
    _autoTargetTransform = {};
    _localAutoTarget = Vector3(0);
    _currentSpeed = 0.f;
}

void BowJoystickGesture::LateUpdate() {
    if (!Locked()) return;
    Transform* locked = _autoTargetTransform.Get();
    const Camera* camera = ProjectionCamera();
    // Locked() is true when either reference is set, so the transform itself can still be missing
    // here.
    if (!locked || !camera) {
        ResetAutoTarget();
        return;
    }
    const Vector3 s = camera->WorldToScreenPoint(locked->TransformPoint(_localAutoTarget));
    const Vector2 q(s.x, s.y);
    // A lock is given up once its point leaves the screen or falls behind the camera, where the
    // projected x and y are no use for aiming.
    if (q.x < 0.f || q.x > ScreenW() || q.y < 0.f || q.y > ScreenH() || s.z < 0.f) {
        ResetAutoTarget();
        return;
    }
    const Vector2 cross = CrossPosition();
    const float d = glm::length(q - cross);
    _remainingDistance = d;
    const float dt = Time::deltaTime;
    // The lock survives the snap, so later frames keep the cross on a moving target. Zero speed
    // makes the next glide start from rest.
    if (d <= minimumDistance) {
        SetCrossPosition(q);
        _currentSpeed = 0.f;
    } else {
        _currentSpeed += _currentSpeed <= maxSpeed ? acceleration * dt : -acceleration * dt;
        _currentSpeed = std::clamp(_currentSpeed, 0.f, maxSpeed);
        // The speed is a share of the remaining gap per second, not pixels: at speed 10 and a 0.02
        // s frame, a 300 pixel gap closes by 60.
        SetCrossPosition(cross + (q - cross) * dt * _currentSpeed);
    }
    _end = GetWorldPositionOnPlaneLimit(Vector3(CrossPosition(), 0.f), 0.f);
    FaceEnd();
}

void BowJoystickGesture::ThrowProjectile(float power) {
    // Scaling comes before the minimum test: a draw of 0.15 with a multiplier of 0.5 becomes 0.075
    // and is refused at the default minimum of 0.1. A refused draw plays no sound, raises no event
    // and keeps the arrow.
    power *= multiplyVelocity;
    Projectile* arrow = _projectile.Get();
    if (power < minimumPower || !arrow || !_canThrow) return;
    const Vector2 cross = CrossPosition();
    const float a = cross.y / ScreenH();
    float b = 0.f;
    const PowerType judged = Judge(power, a, nearPower, maxOverPower, b);
    Transform* root = arrow->_main ? arrow->_main.Get() : arrow->transform();
    const Vector3 from = root->position();
    // The aim takes two casts: the camera ray at the judged height gives a first point, then a ray
    // from the arrow through that point finds where the flight ends on `limitMask`.
    _end = GetWorldPositionOnPlane({cross.x, b * ScreenH(), 0.f}, 0.f);
    _end = GetWorldPositionOnPlaneLimit(Ray(from, _end - from));
    ProjectileManager* launcher = ProjectileManager::Instance();
    ThrowType type = judged == PowerType::VERYUNDER ? ThrowType::PARABOLA : ThrowType::LINEAR;
    RaycastHit hit;
    ImpactScore* score = nullptr;
    const Collider* lock = nullptr;
    // Only a GOOD draw may home, and the ray goes through the cross itself. Without a usable
    // collider the shot flies straight to `_end`.
    if (judged == PowerType::GOOD && HitTarget(Vector3(cross, 0.f), targetMask, hit)) lock = LockCollider(hit, score);
    if (launcher) {
        if (lock) {
            type = ThrowType::HOMING;
            Transform* struck = hit.transform;
            const Vector3 c = lock->ClosestPoint(hit.point);
            launcher->ThrowProjectile(from, struck, type, arrow, struck->InverseTransformPoint({c.x, c.y, struck->position().z}),
                                      false);
        } else {
            launcher->ThrowProjectile(from, _end, type, arrow);
        }
    }
    // Both results are stored before `onShot` is raised, so listeners can read those of the
    // current shot.
    lastPowerType = judged;
    lastThrowType = type;
    SoundEffects::PlayEffect(shotSound, shotVolume);
    onShot.Invoke(int(judged));
    _canThrow = false;
    StopRoutine(reload_);
    if (isActiveAndAlive()) reload_ = StartRoutine(CanThrowAfter(timeBetweenThrow));
}

Routine BowJoystickGesture::CanThrowAfter(float second) {
    while (Time::timeScale == 0.f) co_await NextFrame();
    co_await WaitRealSeconds(second);
    _projectile = {};
    InitArrow();
    // Set last, so that the next arrow is requested before throwing is allowed again.
    _canThrow = true;
}

}  // namespace veka
