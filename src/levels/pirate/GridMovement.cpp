/*
 * Moves an object along the lines of a grid one after another, slowing for what is ahead and
 * showing a countdown near the finish. After RunMove, each Update adjusts the speed and then runs
 * DetectEnd, DetectTarget and Move; the first two work with the distance and direction that Move
 * or a change of destination left behind. _nextLineMove separates the two halves of the path:
 * false while following a line, true while crossing to the next. Lines and destinations are in the
 * local space of the parent of main, whereas rays and obstacles are in world space.
 */
#include "levels/pirate/GridMovement.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "mission/InterfaceManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SoundEffects.h"

namespace veka {

namespace {
/// Rounded to a whole number as the countdown shows it.
int Shown(float seconds) { return int(std::floor(std::max(0.f, seconds) + 0.5f)); }
}  // namespace

Vector3 GridMovement::Local() const { return main ? main->localPosition() : Vector3(0.f); }

// Starts from rest and restores the full ray lengths, which a crossing cuts to a quarter. It
// chooses no destination; InstantMoveOnLine puts the mover on a line and does that.
void GridMovement::RunMove() {
    if (SoundEffects* sounds = soundEffects.Get()) {
        sounds->Stop(1);
        sounds->PlayLoop(0);
    }
    _move = true;
    _distanceRay = distanceRay;
    _minimumDistanceRay = minimumDistanceRay;
    _currentMaxSpeed = speed;
    _currentSpeed = 0.f;
    // Room for 16 hits up front, so the ray cast of each frame can reuse the list.
    if (hits_.capacity() < 16) hits_.reserve(16);
}

void GridMovement::StopMove() {
    if (SoundEffects* sounds = soundEffects.Get()) {
        sounds->Stop(0);
        sounds->PlayLoop(1);
    }
    _move = false;
    // Only a countdown that was shown shrinks away: a hidden one would flash full size at the screen's edge.
    if (Animator* a = endCountAnimator.Get(); a && endCountAppear) a->SetTrigger("Disappear");
    onStopMove.Invoke();
}

void GridMovement::Update() {
    if (!_move || !main) return;
    const float dt = Time::deltaTime;
    _currentSpeed += (_currentSpeed <= _currentMaxSpeed ? acceleration : -acceleration) * dt;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    _currentSpeed = std::clamp(_currentSpeed, 0.f, std::max(0.f, _currentMaxSpeed));
    DetectEnd();
    DetectTarget();
    Move();
}

// Works on the grid's last line only. The time left comes from the nominal speed, not the current
// one, so slowing behind an obstacle does not stretch it: 3 units at speed 2 are 1.5 seconds,
// shown as 2.
void GridMovement::DetectEnd() {
    if (!endCountText || !endCountAnimator || _grid.empty() || _idLine != int(_grid.size()) - 1) return;
    if (speed <= 0.f) return;
    const float t = _remainingDistance / speed;
    if (t > 3.f) return;
    Text* text = endCountText.Get();
    // The label is placed and animated once, at the first frame within three seconds of the end.
    if (!endCountAppear) {
        endCountAppear = true;
        text->gameObject()->SetActive(true);
        endCountAnimator->SetTrigger("Appear");
        if (RectTransform* rect = endCountRect.Get(); rect && main) {
            const InterfaceManager* ui = InterfaceManager::Instance();
            const float scale = ui ? ui->GetRealScaleFactore() : 1.f;
            // Screen pixels to the canvas's reference units.
            float x = Camera::main() ? Camera::main()->WorldToScreenPoint(main->position()).x / scale : 0.f;
            const float half = rect->sizeDelta.x * 0.5f;
            // Keeps the whole label on screen: 100 wide on a canvas of 800, its centre stays
            // between 50 and 750. The inner max covers a label wider than the canvas.
            x = std::clamp(x, half, std::max(half, float(Screen::width) / scale - half));
            rect->anchoredPosition.x = x;
        }
    }
    const int shown = Shown(t);
    // The text and the event change once per digit, not once per frame.
    if (shown == shownCount_ && !text->text.empty()) return;
    shownCount_ = shown;
    text->text.assign(1, char('0' + std::clamp(shown, 0, 9)));
    onCountdown.Invoke(shown);
}

void GridMovement::DetectTarget() {
    // Full speed is restored each frame, so slowing lasts just as long as something is ahead.
    _currentMaxSpeed = speed;
    if (_distanceRay <= 0.f || glm::length(_currentDirection) <= 0.f) return;
    const Vector3 direction = transform()->TransformDirection(glm::normalize(_currentDirection));
    Physics::RaycastAll(Ray(main->position(), direction), hits_, _distanceRay, maskRayCast.value, true);
    const RaycastHit* seen = nullptr;
    for (const RaycastHit& hit : hits_)
        if (hit.collider && hit.collider != myCollider.Get()) {
            seen = &hit;
            break;
        }
    if (!seen) return;
    // Share of full speed allowed by the gap. With a ray of 4 and a minimum of 1, a hit at 3 gives
    // (3 - 1) / 4 = 0.5, and a hit at 1 or nearer gives 0.
    const float r = std::max(seen->distance - _minimumDistanceRay, 0.f) / _distanceRay;
    _currentMaxSpeed = speed * r;
    // The component search runs only when a different transform is hit; the mover is expected two
    // levels above the collider.
    if (seen->transform != hitTransform.Get()) {
        hitMovement.Reset();
        if (Transform* parent = seen->transform ? seen->transform->parent() : nullptr)
            if (Transform* grandparent = parent->parent())
                hitMovement = Ref<GridMovement>(grandparent->GetComponent<GridMovement>());
        hitTransform = Ref<Transform>(seen->transform);
    }
    // Close up, a mover going the same way is followed, while one that has stopped or comes the
    // other way makes this one turn round. An obstacle without a GridMovement only slows it.
    if (r > 0.1f) return;
    if (const GridMovement* other = hitMovement.Get())
        if (other->_positiveDirection != _positiveDirection || !other->_move) SetDirectionOnLine(!_positiveDirection);
}

void GridMovement::Move() {
    // Arrival has two meanings: at the end of a line a crossing begins, and at the end of a
    // crossing the new line is taken up, or the grid is finished if that line is the last.
    if (_remainingDistance <= minimumDistance) {
        if (_nextLineMove) {
            if (_idLine == int(_grid.size()) - 1) {
                onEndGrid.Invoke();
                _move = false;
                return;
            }
            // Takes the longer part of the line: landing at 7 on a line from 0 to 10 in the
            // positive direction gives 0.7, so it turns and walks 7 instead of 3.
            if (GetPercentLine() >= 0.5f) _positiveDirection = !_positiveDirection;
            SetDirectionOnLine(_positiveDirection);
            _nextLineMove = false;
        } else {
            NextLine();
        }
        // NextLine stops the movement when no line is left, and no further step may follow.
        if (!_move) return;
    }
    const Vector3 here = Local();
    _currentDirection = _endDestination - here;
    const float length = glm::length(_currentDirection);
    const Vector3 step = length > 0.f ? _currentDirection / length * _currentSpeed * Time::deltaTime : Vector3(0.f);
    main->SetLocalPosition(here + step);
    _remainingDistance = glm::length(_endDestination - main->localPosition());
}

// Share of the line already behind the mover, measured from the end it sets out from: at 2 on a
// line from 0 to 10 this is 0.2 going forward and 0.8 going back. A missing or zero-length line
// gives 0.
float GridMovement::GetPercentLine() const {
    if (!HasLine(_idLine)) return 0.f;
    const GridLine& line = _grid[size_t(_idLine)];
    const float length = glm::length(line.end - line.start);
    if (length <= 0.f) return 0.f;
    return glm::length(Local() - (_positiveDirection ? line.start : line.end)) / length;
}

void GridMovement::SetDirectionOnLine(bool positive) {
    _distanceRay = distanceRay;
    _minimumDistanceRay = minimumDistanceRay;
    onChangeDirection.Invoke();
    if (!HasLine(_idLine)) return;
    _positiveDirection = positive;
    const GridLine& line = _grid[size_t(_idLine)];
    // SetDestination raises the direction events too, so listeners hear them twice; the last one
    // follows _positiveDirection.
    SetDestination(positive ? line.end : line.start, true);
    (_positiveDirection ? onPositiveDirection : onNegativeDirection).Invoke();
}

void GridMovement::SetDestination(const Vector3& point, bool withDirection) {
    _endDestination = Flat(point);
    // Refreshed at once, so that Move does not take the old distance for an arrival at the new
    // point.
    _remainingDistance = glm::length(_endDestination - Local());
    if (withDirection) SetDirection(point - Local());
}

// Only raises events, from the sign of the direction along the current line; _positiveDirection is
// left alone.
void GridMovement::SetDirection(const Vector3& direction) {
    onChangeDirection.Invoke();
    if (!HasLine(_idLine)) return;
    const GridLine& line = _grid[size_t(_idLine)];
    (glm::dot(direction, line.end - line.start) >= 0.f ? onPositiveDirection : onNegativeDirection).Invoke();
}

void GridMovement::NextLine() {
    const int next = _idLine + 1;
    // The last line is approached at half pace. The change to speed is lasting, so the countdown
    // reckons with it as well.
    if (next == int(_grid.size()) - 1) {
        speed *= 0.5f;
        _currentSpeed *= 0.5f;
        _currentMaxSpeed *= 0.5f;
    }
    if (!HasLine(next)) StopMove();
    // The rays shrink to a quarter for the crossing; SetDirectionOnLine restores them.
    _distanceRay = distanceRay * 0.25f;
    _minimumDistanceRay = minimumDistanceRay * 0.25f;
    MoveOnLine(next);
    _nextLineMove = true;
    // Neighbouring lines are walked in opposite directions. The flip comes after MoveOnLine, which
    // needs the old direction to choose the side of the turn.
    _positiveDirection = !_positiveDirection;
}

void GridMovement::MoveOnLine(int id) {
    if (!HasLine(id) || !HasLine(_idLine)) return;
    const GridLine& current = _grid[size_t(_idLine)];
    const GridLine& next = _grid[size_t(id)];
    const float angle = _positiveDirection ? angleToSwitchLine : -angleToSwitchLine;
    const Vector3 turned = glm::angleAxis(glm::radians(angle), glm::normalize(upAxes)) * (current.end - current.start);
    // The plane that drops the up axis: the two coordinates the axis does not weigh most.
    const int drop = std::fabs(upAxes.x) >= std::fabs(upAxes.y) && std::fabs(upAxes.x) >= std::fabs(upAxes.z) ? 0
                     : std::fabs(upAxes.y) >= std::fabs(upAxes.z)                                            ? 1
                                                                                                              : 2;
    // With y as the up axis the plane is x and z; with z it is x and y; with x it is y and z.
    const int a = drop == 0 ? 1 : 0, b = drop == 2 ? 1 : 2;
    auto plane = [a, b](const Vector3& v) { return Vector2(v[a], v[b]); };
    const Vector3 here = Local();
    Vector2 crossing;
    try {
        crossing = Intersection(plane(here), plane(here + turned), plane(next.start), plane(next.end));
    } catch (const std::runtime_error& parallel) {
        Log::Error(parallel.what());  // a turn parallel to the next line never meets it: stay on this one
        return;
    }
    Vector3 point(0.f);
    // The crossing is found on an endless line, so it is held within the next line's ends.
    point[a] = std::clamp(crossing.x, std::min(next.start[a], next.end[a]), std::max(next.start[a], next.end[a]));
    point[b] = std::clamp(crossing.y, std::min(next.start[b], next.end[b]), std::max(next.start[b], next.end[b]));
    // _idLine changes only afterwards, so the events raised here still compare with the line being
    // left.
    SetDestination(point, true);
    _idLine = id;
}

// Solves both lines in the form ax + by = c, treating them as endless. Through (4, 0) and (4, 1),
// and through (0, 3) and (10, 3), d is -10 and the result is (4, 3).
Vector2 GridMovement::Intersection(const Vector2& p1, const Vector2& p2, const Vector2& q1, const Vector2& q2) {
    const float d = (p2.y - p1.y) * (q1.x - q2.x) - (p1.x - p2.x) * (q2.y - q1.y);
    if (d == 0.f) throw std::runtime_error("Lines are parallel");
    const float c1 = p1.x * (p2.y - p1.y) + p1.y * (p1.x - p2.x);
    const float c2 = q1.x * (q2.y - q1.y) + q1.y * (q1.x - q2.x);
    return {((q1.x - q2.x) * c1 - (p1.x - p2.x) * c2) / d, ((p2.y - p1.y) * c2 - (q2.y - q1.y) * c1) / d};
}

void GridMovement::InstantMoveOnLine(int id, bool positiveDirection, float percent) {
    if (!HasLine(id) || !main) return;
    _idLine = id;
    const GridLine& line = _grid[size_t(id)];
    const Vector3 origin = positiveDirection ? line.start : line.end;
    const Vector3 other = positiveDirection ? line.end : line.start;
    main->SetLocalPosition(origin + percent * (other - origin));
    SetDirectionOnLine(positiveDirection);
}

// During a crossing, an obstacle on the side of travel ends the crossing, and the mover follows
// the line it was heading for from where it is. In other cases it moves on to the next line.
void GridMovement::HitObstacle(Transform* obstacle) {
    if (obstacle && main && _nextLineMove && HasLine(_idLine)) {
        const GridLine& line = _grid[size_t(_idLine)];
        const Transform* space = main->parent();
        // The line is turned into world space, because the two positions compared with it are
        // world positions.
        const Vector3 along = space ? space->TransformDirection(line.end - line.start) : line.end - line.start;
        const bool ahead = glm::dot(obstacle->position() - main->position(), along) >= 0.f;
        if (ahead == _positiveDirection) {
            SetDirectionOnLine(_positiveDirection);
            _nextLineMove = false;
            return;
        }
    }
    NextLine();
}

}  // namespace veka
