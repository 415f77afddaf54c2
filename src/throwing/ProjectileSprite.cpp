/*
 * Draws a throw as one sprite placed at the start point, then turned and stretched to the end
 * point. ThrowRay finds a target by a point test and goes on through ThrowDynamique or Throw;
 * ThrowStatic and ThrowDynamique also end in Throw, which sets the impact flag, lays out the
 * sprite and fires the trigger. During a dynamic throw, Update lays the sprite out again towards
 * the moving end. Impact, called by the animation, strikes the stored target and clears the state.
 */
#include "throwing/ProjectileSprite.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace veka {

namespace {
const std::string kNoTag;
}

void ProjectileSprite::Awake() {
    // Lets an animation event named "Impact" reach the method that ends the throw.
    AnimationEvents::Register<ProjectileSprite>("Impact", &ProjectileSprite::Impact);
    found_.reserve(16);
}

bool ProjectileSprite::Ready() const { return positionTranform && scaleTransform && animator; }

void ProjectileSprite::Update() { Simulate(FrameTime(updateMode)); }

void ProjectileSprite::Simulate(float /*deltatime*/) {
    // Only a dynamic throw in flight needs this: its end can move, so it is projected to the
    // screen afresh, while the start stays at the stored screen point.
    if (!_isDynamique || !_isThrowing) return;
    const Transform* end = _endTransform.Get();
    const Camera* camera = Camera::main();
    if (end && camera) UpdateSpriteTransform(_startScreen, camera->WorldToScreenPoint(end->position()));
}

void ProjectileSprite::UpdateSpriteTransform(const Vector3& startScreen, const Vector3& endScreen) {
    Transform* position = positionTranform.Get();
    Transform* scale = scaleTransform.Get();
    if (!position || !scale) return;
    _startScreen = startScreen;
    _endScreen = endScreen;
    const Vector2 d(endScreen.x - startScreen.x, endScreen.y - startScreen.y);
    const float length = glm::length(d);
    const float height = float(std::max(Screen::height, 1));
    // Signed angle from the screen's up (0, 1) to the throw, counter-clockwise positive.
    const float alpha = std::atan2(-d.x, d.y) * math::kRad2Deg;
    const Camera* camera = Camera::main();
    if (camera) position->SetPosition(camera->ScreenToWorldPoint(startScreen));
    // A throw straight up gives 0 degrees; one straight right, d = (100, 0), gives atan2(-100, 0)
    // = -90, a clockwise turn.
    position->SetLocalRotation(math::AngleAxis(alpha, Vector3(0, 0, 1)));
    // On a screen 1000 pixels high, a throw of 500 pixels halves defaultScale.y.
    scale->SetLocalScale(Vector3(defaultScale.x, defaultScale.y * length / height, defaultScale.z));
    if (Transform* impact = impactTransform.Get()) {
        // The impact scale runs from minimum to maximum with the throw's length: halfway at half
        // the screen height, and held at the maximum beyond the full height.
        const float t = std::min(length / height, 1.f);
        impact->SetLocalScale(minImpactScale + (maxImpactScale - minImpactScale) * t);
        // Done after the parent is placed: Throw puts the impact under positionTranform, so moving
        // that one carries the impact along.
        if (camera) impact->SetPosition(camera->ScreenToWorldPoint(endScreen));
    }
}

void ProjectileSprite::SetImpactParameter(const std::string& tagElementHit) {
    static const std::string kDefault = "Default";
    const bool known = std::find(tagImpactMap.begin(), tagImpactMap.end(), tagElementHit) != tagImpactMap.end();
    // With only "Raven" in tagImpactMap, the tag "Raven" leads to "Raven_impact" and "Wood" to
    // "Default_impact".
    const std::string& tag = tagElementHit.empty() || known ? tagElementHit : kDefault;
    // The old flag is cleared while its name is still held; once the name is overwritten below,
    // the flag would stay set.
    if (animator) animator->SetBool(_impactParameter, false);
    if (tag.empty()) return;
    _impactParameter.assign(tag).append("_impact");
    if (animator) animator->SetBool(_impactParameter, true);
}

void ProjectileSprite::Throw(const Vector3& startScreen, const Vector3& endScreen, const std::string& nameThrowTrigger,
                             const std::string& tagElementHit) {
    if (!Ready()) return;
    // Impact may have left this transform attached to the last struck target, so it is brought
    // back first.
    if (Transform* impact = impactTransform.Get()) impact->SetParent(positionTranform.Get(), true);
    SetImpactParameter(tagElementHit);
    UpdateSpriteTransform(startScreen, endScreen);
    _isThrowing = true;
    animator->SetTrigger(nameThrowTrigger);
}

void ProjectileSprite::ThrowStatic(const Vector3& startScreen, const Vector3& endScreen,
                                   const std::string& nameThrowTrigger, const std::string& tagElementHit) {
    _endTransform.Reset();
    _isDynamique = false;
    Throw(startScreen, endScreen, nameThrowTrigger, tagElementHit);
}

void ProjectileSprite::ThrowDynamique(const Vector3& startScreen, Transform* end, const std::string& nameThrowTrigger,
                                      const std::string& tagElementHit) {
    if (!end || end->isDestroyed()) return;
    _endTransform = Ref<Transform>(end);
    _isDynamique = true;
    const Camera* camera = Camera::main();
    const Vector3 endScreen = camera ? camera->WorldToScreenPoint(end->position()) : end->position();
    Throw(startScreen, endScreen, nameThrowTrigger, tagElementHit);
}

bool ProjectileSprite::ThrowRay(const Vector3& startScreen, const Vector3& endScreen, const std::string& nameThrowTrigger,
                                int layermask) {
    if (!Ready()) return false;
    _targetToHit = {};
    _endTransform.Reset();
    _isThrowing = false;
    _isDynamique = false;
    if (Transform* impact = impactTransform.Get()) impact->SetParent(positionTranform.Get(), true);
    const int mask = layermask == -1 ? int(layerMaskHit) : layermask;
    const Camera* camera = Camera::main();
    const Vector3 world = camera ? camera->ScreenToWorldPoint(endScreen) : endScreen;
    const Vector2 p(world.x, world.y);
    Physics2D::OverlapPointAll(p, found_, mask);
    const Vector3 hitPoint(p, world.z);
    for (Collider2D* c : found_) {
        if (!c) continue;
        GameObject* struck = c->gameObject();
        auto* target = struck->GetComponent<ITargetSprite>();
        // A collider without ITargetSprite ends the search: the weapon lands there with an impact
        // chosen by its tag, and later colliders are not looked at.
        if (!target) {
            const Vector3 at = camera ? camera->WorldToScreenPoint(hitPoint) : hitPoint;
            Throw(startScreen, at, nameThrowTrigger, struck->tag());
            return false;
        }
        // A live target is accepted as soon as its collider is found, a dead one only where
        // OverlapPoint confirms the point.
        if (!target->IsDead() || target->OverlapPoint(hitPoint)) {
            _targetToHit = InterfaceRef<ITargetSprite>(dynamic_cast<Component*>(target));
            break;
        }
        _targetToHit = {};  // only the catch area of a dead target: look further
    }
    ITargetSprite* chosen = _targetToHit.Get();
    if (!chosen) {
        Throw(startScreen, endScreen, nameThrowTrigger, kNoTag);
        return false;
    }
    Transform* marker = chosen->ImpactTarget();
    // The marker is moved before ThrowDynamique, which reads the end's position at once.
    if (!fixImpactTarget && marker) marker->SetPosition(chosen->GetClosetPoint(hitPoint));
    Transform* main = chosen->MainTransform();
    Transform* end = marker ? marker : main;
    ThrowDynamique(startScreen, end, nameThrowTrigger, main ? main->tag() : kNoTag);
    return true;
}

void ProjectileSprite::Impact() {
    // Hanging the impact under the struck transform makes it follow that target. This needs
    // _endTransform, so the reset comes last.
    if (Transform* end = _endTransform.Get())
        if (Transform* impact = impactTransform.Get()) impact->SetParent(end, true);
    _isThrowing = false;
    _isDynamique = false;
    // A target disabled or deactivated during the flight is not hit.
    if (ITargetSprite* target = _targetToHit.Get(); target && _targetToHit.component()->isActiveAndEnabled())
        target->Hit();
    // Forgotten after the hit, so a repeated Impact does not strike the same target again.
    _targetToHit = {};
    _endTransform.Reset();
}

void ProjectileSprite::Init() { gameObject()->SetActive(false); }

float ProjectileSprite::GetHeighScreenInWorld() const {
    const Camera* camera = Camera::main();
    if (!camera) return 0.f;
    const float near = camera->nearClipPlane;
    const float top = camera->ScreenToWorldPoint(Vector3(0.f, float(Screen::height), near)).y;
    const float bottom = camera->ScreenToWorldPoint(Vector3(0.f, 0.f, near)).y;
    // Only world y is compared, so a tilted camera yields just the vertical part of the screen's
    // height.
    return top - bottom;
}

}  // namespace veka
