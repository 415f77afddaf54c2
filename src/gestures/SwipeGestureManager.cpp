/*
 * Turns flicks, and taps when that aid is on, into aimed throws. The start and end of a swipe are
 * clamped to parts of the screen, the line between them is stretched, and rays through the
 * resulting screen points find the aims on the projection surfaces. A subclass such as
 * OtageSwipeGestureManager checks IsUpwardFlick and CanThrowNow, calls InitThrowDirection to fill
 * `_start` and `_ends`, then ThrowAims. `_canThrow` and the cooldown fields limit the rate, and
 * Update has to run for a cooldown to end.
 */
#include "gestures/SwipeGestureManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/AccessibilitySettings.h"
#include "gestures/AimAssist.h"
#include "gestures/MouseFingers.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/GestureService.h"
#include "platform/input/SwipeGestureRecognizer.h"
#include "platform/input/TapGestureRecognizer.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/Log.h"

namespace veka {

namespace {
// How far along the camera ray a throw starts, in world units.
constexpr float kStartDistance = 2.f;
constexpr float kAimRange = 1000.f;

// Searching backwards from position 0 can match only at the very start, so the rest of the name is
// not scanned.
bool StartsWith(const std::string& name, std::string_view prefix) { return name.rfind(prefix, 0) == 0; }

// Interface elements named "PassThrough…" never keep touches from gestures, "NoPass…" always do.
bool CaptureRule(const Touch& touch, GameObject& element) {
    if (StartsWith(element.name(), "PassThrough")) return false;
    if (StartsWith(element.name(), "NoPass")) return true;
    return GestureService::DefaultCaptureRule(touch, element);
}

// Positive angles turn counter-clockwise with y pointing up: (0, 1) turned by 90 degrees gives
// (-1, 0).
Vector2 Turn(const Vector2& v, float degrees) {
    const float r = degrees * math::kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

SwipeGestureManager::SwipeGestureManager() { _ends.reserve(8); }
SwipeGestureManager::~SwipeGestureManager() = default;

void SwipeGestureManager::Start() {
    swipeGesture = std::make_shared<SwipeGestureRecognizer>();
    swipeGesture->direction = SwipeGestureRecognizerDirection::Any;
    swipeGesture->endMode = SwipeGestureRecognizerEndMode::EndWhenTouchEnds;
    swipeGesture->minimumNumberOfTouches = 1;
    // A `maxSwipe` of zero or less would put the maximum below the minimum of one touch.
    swipeGesture->maximumNumberOfTouches = std::max(1, maxSwipe);
    swipeGesture->directionThreshold = 1.f;
    swipeGesture->minimumSpeedUnits = 1.5f;
    swipeGesture->minimumDistanceUnits = 0.5f;
    // An OnEnable that ran before Start found no recogniser to switch on, so the present state is
    // copied here.
    swipeGesture->enabled = isActiveAndEnabled();
    Ref<SwipeGestureManager> self(this);
    swipeGesture->stateUpdated = [self](GestureRecognizer& g) {
        if (self) self->SwipeGestureCallback(static_cast<SwipeGestureRecognizer&>(g));
    };
    GestureService& service = GestureService::Install(Engine::Current());
    service.AddGesture(swipeGesture);
    // Both aids are read once. The tap recogniser is created only if its setting is on at this
    // moment.
    assistedAimCone = float(AccessibilitySettings::assistedAim());
    tapToThrow = AccessibilitySettings::tapToThrow();
    if (tapToThrow) {
        tapGesture = std::make_shared<TapGestureRecognizer>();
        tapGesture->enabled = isActiveAndEnabled();
        tapGesture->stateUpdated = [self](GestureRecognizer& g) {
            if (self && g.state() == GestureRecognizerState::Ended)
                self->TapGestureCallback(static_cast<TapGestureRecognizer&>(g));
        };
        service.AddGesture(tapGesture);
    }
    // Set on the shared service, so it also decides for gestures that other components add.
    service.SetCaptureRule(CaptureRule);
    service.showTouches = false;
}

void SwipeGestureManager::OnEnable() {
    if (swipeGesture) swipeGesture->enabled = true;
    if (tapGesture) tapGesture->enabled = true;
    // A cooldown cut short by a deactivation would otherwise keep the swipe from ever throwing again.
    if (!_canThrow && cooldownFrom_ < 0) _canThrow = true;
    // `lending_` records that this component is counted in `users`, so each increment is matched
    // by one decrement and the lender can sleep again at 0.
    if (!lending_ && Engine::HasCurrent()) {
        MouseFingers::Install(Engine::Current()).users++;
        lending_ = true;
    }
}

void SwipeGestureManager::OnDisable() {
    // Drops the rest of a running cooldown; OnEnable sees the -1 and allows throwing at once.
    cooldownFrom_ = -1;
    if (swipeGesture) {
        swipeGesture->enabled = false;
        swipeGesture->Reset();
    }
    if (tapGesture) {
        tapGesture->enabled = false;
        tapGesture->Reset();
    }
    if (lending_ && Engine::HasCurrent()) {
        // Looked up rather than installed, so switching off does not create a lender just to count
        // it down.
        if (auto* fingers = Engine::Current().GetSystem<MouseFingers>()) fingers->users--;
    }
    lending_ = false;
}

void SwipeGestureManager::OnDestroy() {
    GestureService* service = GestureService::Instance();
    if (!service) return;
    if (swipeGesture) service->RemoveGesture(swipeGesture.get());
    if (tapGesture) service->RemoveGesture(tapGesture.get());
}

Camera* SwipeGestureManager::ProjectionCamera() const {
    return projectionCamera ? projectionCamera.Get() : Camera::main();
}

// Only a finished gesture counts, so one swipe gives one throw however many updates it reported. A
// level or downward movement is refused.
bool SwipeGestureManager::IsUpwardFlick(const SwipeGestureRecognizer& gesture) {
    return gesture.state() == GestureRecognizerState::Ended && gesture.velocityY() > 0.f;
}

// `line` holds fractions of the screen's width and height. With (1, 0.25) on an 800 by 600 screen,
// the point (900, 200) becomes (800, 150). The inner maximum keeps the upper bound from falling
// below 0, which std::clamp does not permit. The near plane's distance goes into z for the later
// camera ray.
Vector3 SwipeGestureManager::Clamp(const Vector2& point, const Vector2& line) const {
    const Camera* camera = ProjectionCamera();
    return {std::clamp(point.x, 0.f, std::max(0.f, line.x * float(Screen::width))),
            std::clamp(point.y, 0.f, std::max(0.f, line.y * float(Screen::height))),
            camera ? camera->nearClipPlane : 0.f};
}

Vector3 SwipeGestureManager::GetStartTouchWorld() const {
    return GetStartTouchWorld(swipeGesture ? swipeGesture->startFocus() : Vector2(0, 0));
}

Vector3 SwipeGestureManager::GetStartTouchWorld(const Vector2& screenPoint) const { return Clamp(screenPoint, startSwipeLine); }

Vector3 SwipeGestureManager::GetEndTouchWorld() const {
    return Clamp(swipeGesture ? swipeGesture->focus() : Vector2(0, 0), endSwipeLine);
}

Vector3 SwipeGestureManager::GetScreenPointToWorld(const Vector3& screenPosition) const {
    const Camera* camera = ProjectionCamera();
    if (!camera) return screenPosition;
    const Ray ray = camera->ScreenPointToRay(screenPosition);
    return ray.GetPoint(kStartDistance);
}

// A missing camera and a ray that hits nothing both give the world origin, which callers cannot
// tell from a real hit there.
Vector3 SwipeGestureManager::GetWorldPositionOnPlane(const Vector3& screenPosition, float offsetY) const {
    const Camera* camera = ProjectionCamera();
    if (!camera) return {0, 0, 0};
    RaycastHit hit;
    // Aiming surfaces may be triggers, so that projectiles fly through them.
    if (!Physics::Raycast(camera->ScreenPointToRay(screenPosition), hit, kAimRange, projectionPlane,
                          QueryTriggerInteraction::Collide))
        return {0, 0, 0};
    Vector3 p = hit.point;
    // The offset is scaled by how upright the surface is: 0.5 lifts the point by 0.5 on a level
    // surface, by 0.25 on one tilted 60 degrees, and not at all on a vertical one.
    if (hit.transform) p.y += offsetY * hit.transform->up().y;
    return p;
}

Vector3 SwipeGestureManager::GetStartThrow(const Vector2& screenPoint) const {
    return GetScreenPointToWorld(GetStartTouchWorld(screenPoint));
}

// Every finger's line begins at the same `start`, not where that finger came down. With a
// `multiplyVelocity` of 1.5, a start at y 100 and a touch at y 200 aim at y 250. Points are
// appended, so callers empty `out` first.
void SwipeGestureManager::GetEndTouchesWorld(const Vector3& start, const std::vector<GestureTouch>& touches,
                                             std::vector<Vector3>& out) const {
    // A negative `maxSwipe` is raised to 0 before the conversion, which would otherwise make it a
    // huge count.
    const size_t n = std::min(touches.size(), size_t(std::max(0, maxSwipe)));
    for (size_t i = 0; i < n; ++i) {
        const Vector3 touch = Clamp(touches[i].position, endSwipeLine);
        out.push_back(GetWorldPositionOnPlane(start + (touch - start) * multiplyVelocity, 0.f));
    }
}

bool SwipeGestureManager::GenerateAdditionalSwipe(const Vector3& s, const Vector3& x, std::vector<Vector3>& out) const {
    const int n = _generateSwipe_number;
    if (n <= 0 || _generateSwipe_angle == 0.f) return true;
    const Vector2 v(x.x - s.x, x.y - s.y);
    const size_t first = out.size();
    for (int i = 0; i < n; ++i) {
        // Alternates between the two sides and widens: 1, -1, 2, -2 times the angle.
        const int k = i % 2 == 0 ? i / 2 + 1 : -(i / 2 + 1);
        const Vector2 turned = Turn(v, float(k) * _generateSwipe_angle);
        // Where the turned direction meets the horizontal screen line through the main aim.
        if (std::abs(turned.y) < 1e-6f) {
            Log::Error("Lines are parallel");
            // Removes only the points added by this call; what the caller had in `out` stays.
            out.resize(first);
            return false;
        }
        // Scales the turned line until it reaches the main aim's height. From (0, 0) towards (0,
        // 100), a turn of 45 degrees gives about (-70.7, 70.7), t is 1.41, and the new aim lies at
        // (-100, 100).
        const float t = (x.y - s.y) / turned.y;
        out.push_back(GetWorldPositionOnPlane({s.x + turned.x * t, x.y, s.z}, 0.f));
    }
    // An odd count includes the unturned line, which takes the place of the last, unpaired one:
    // with three lines at 10 degrees, 10 and -10 stay and 20 is replaced.
    if (n % 2 == 1) {
        out.pop_back();
        out.push_back(GetWorldPositionOnPlane(s + (x - s) * multiplyVelocity, 0.f));
    }
    return true;
}

// Only reports the swipe to the listeners of `onSwipe`; it neither checks the cooldown nor calls
// ThrowAims, which is left to overrides.
void SwipeGestureManager::SwipeGestureCallback(SwipeGestureRecognizer& gesture) {
    if (!IsUpwardFlick(gesture)) return;
    const Vector3 s = GetStartTouchWorld();
    const Vector3 e = GetEndTouchWorld();
    const Vector3 x = s + (e - s) * multiplyVelocity;
    _start = GetScreenPointToWorld(s);
    _end = GetWorldPositionOnPlane(x, 0.f);
    _ends.clear();
    GetEndTouchesWorld(s, gesture.currentTrackedTouches(), _ends);
    onSwipe.Invoke(GestureThrow{_start, _ends});
}

bool SwipeGestureManager::InitThrowDirection(const SwipeGestureRecognizer& gesture) {
    const Vector3 s = GetStartTouchWorld();
    const Vector3 e = GetEndTouchWorld();
    _ends.clear();
    Vector3 x = s + (e - s) * multiplyVelocity;
    x.x = std::clamp(x.x, 0.f, float(Screen::width));
    x.y = std::clamp(x.y, 0.f, float(Screen::height));
    _start = GetScreenPointToWorld(s);
    _end = GetWorldPositionOnPlane(x, 0.f);
    // Several fingers each give their own aim. The fan is made only for a single finger, when at
    // least two lines are asked for.
    if (gesture.trackedTouchCount() > 1 || _generateSwipe_number < 2) {
        GetEndTouchesWorld(s, gesture.currentTrackedTouches(), _ends);
    } else if (!GenerateAdditionalSwipe(s, x, _ends)) {
        // The caller must not throw then: `_start` and `_end` are already new, but `_ends` is
        // empty.
        return false;
    }
    AssistAim();
    return true;
}

// Bends each aim towards a target inside the cone around its line, led by the flight speed; aims
// without one stay as swiped. `_end` is not adjusted.
void SwipeGestureManager::AssistAim() {
    if (assistedAimCone <= 0.f) return;
    for (Vector3& end : _ends) {
        AimAssist::Aim aim;
        if (assist_.NearestInCone(_start, end - _start, assistedAimCone, aim))
            end = AimAssist::Towards(_start, end, aim.Lead(_start, aidFlightSpeed));
    }
}

void SwipeGestureManager::Update() {
    CoolDown();
    if (assistedAimCone > 0.f || tapToThrow) assist_.Track();
}

void SwipeGestureManager::TapGestureCallback(const TapGestureRecognizer& gesture) {
    const Camera* camera = ProjectionCamera();
    if (!tapToThrow || !camera || !CanThrowNow()) return;
    AimAssist::Aim aim;
    // `tapReach` is a fraction of the screen's height, so 0.1 on a screen 600 high accepts targets
    // up to 60 from the tap.
    if (!assist_.NearestOnScreen(*camera, gesture.focus(), tapReach * float(Screen::height), aim)) return;
    // Thrown from the bottom of the screen below the target, as a straight swipe up to it would be.
    const Vector3 seen = camera->WorldToScreenPoint(aim.position);
    _start = GetStartThrow(Vector2(seen.x, 0.f));
    _end = AimAssist::Towards(_start, GetWorldPositionOnPlane(seen, 0.f), aim.Lead(_start, aidFlightSpeed));
    // ThrowAims reads the same list a swipe fills, so the previous throw's aims must go first.
    _ends.clear();
    _ends.push_back(_end);
    ThrowAims();
}

void SwipeGestureManager::CanThrowAfter(float second) {
    cooldownFrom_ = -1;
    // An inactive component starts no cooldown; OnEnable makes it ready to throw again.
    if (!isActiveAndAlive()) return;
    cooldownLeft_ = second;
    cooldownFrom_ = Time::frameCount;
    // A zero wait ends at once, except while paused, when CoolDown ends it on the first running
    // frame after this one.
    if (Time::timeScale > 0.f && second <= 0.f) {
        cooldownFrom_ = -1;
        _canThrow = true;
    }
}

// Real time, so slow motion does not stretch it, but none of it passes while the game is paused.
void SwipeGestureManager::CoolDown() {
    // -1 means that no cooldown is running. The frame that started one is skipped, because its
    // delta time had passed before the throw.
    if (cooldownFrom_ < 0 || Time::frameCount <= cooldownFrom_ || Time::timeScale <= 0.f) return;
    cooldownLeft_ -= Time::unscaledDeltaTime;
    if (cooldownLeft_ > 0.f) return;
    cooldownFrom_ = -1;
    _canThrow = true;
}

}  // namespace veka
