#pragma once
#include <string>
#include <vector>

#include "levels/pirate/GridLine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"
#include "targets/Mover.h"

namespace veka {

class Animator;
class Collider;
class RectTransform;
class SoundEffects;
class Text;
class Transform;

/// Walks a pirate down a grid: along a line to its far end, a step down to the next line, back along that
/// one, slowing behind or turning away from the pirate ahead; the last line is the goal.
class GridMovement : public Mover {
public:
    /// The moved body; positions are its local positions (the grid parent's space).
    Ref<Transform> main;
    float acceleration = 1.f;
    float angleToSwitchLine = 90.f;
    float minimumDistance = 0.05f;
    Vector3 upAxes{0, 1, 0};
    Ref<Collider> myCollider;
    LayerMask maskRayCast;
    float distanceRay = 2.f;
    float minimumDistanceRay = 0.5f;
    float _distanceRay = 2.f;
    float _minimumDistanceRay = 0.5f;
    Event<> onChangeDirection;
    Event<> onPositiveDirection;
    Event<> onNegativeDirection;
    Event<> onStopMove;
    Event<> onEndGrid;
    /// The last-line countdown.
    Ref<RectTransform> endCountRect;
    Ref<Animator> endCountAnimator;
    Ref<Text> endCountText;
    bool endCountAppear = false;
    /// The count shown changed (the seconds left, rounded): for its tick.
    Event<int> onCountdown;
    /// Loop 0 while walking, loop 1 when stopped.
    Ref<SoundEffects> soundEffects;
    int _idLine = 0;
    bool _positiveDirection = true;
    Vector3 _endDestination{0, 0, 0};
    Vector3 _currentDirection{0, 0, 0};
    float _remainingDistance = 0.f;
    bool _nextLineMove = false;
    bool _move = true;
    float _currentMaxSpeed = 0.f;
    float _currentSpeed = 0.f;
    Ref<Transform> hitTransform;
    Ref<GridMovement> hitMovement;

    GridMovement() { speed = 3.f; }

    const std::vector<GridLine>& Grid() const { return _grid; }
    void Grid(const std::vector<GridLine>& lines) { _grid = lines; }
    bool Walking() const { return _move && enabled(); }

    void RunMove();
    void StopMove();
    void InstantMoveOnLine(int id, bool positiveDirection, float percent);
    /// Contact with an obstacle standing on the grid.
    void HitObstacle(Transform* obstacle);

    void Update() override;

    /// Where the lines through (p1, p2) and (q1, q2) cross; throws "Lines are parallel" when they do not.
    static Vector2 Intersection(const Vector2& p1, const Vector2& p2, const Vector2& q1, const Vector2& q2);

private:
    void DetectEnd();
    void DetectTarget();
    void Move();
    float GetPercentLine() const;
    void SetDirectionOnLine(bool positive);
    void SetDestination(const Vector3& point, bool withDirection);
    void SetDirection(const Vector3& direction);
    void NextLine();
    void MoveOnLine(int id);
    bool HasLine(int id) const { return id >= 0 && size_t(id) < _grid.size(); }
    Vector3 Local() const;
    Vector3 Flat(const Vector3& v) const { return v * (Vector3(1.f) - upAxes); }

    std::vector<GridLine> _grid;
    std::vector<RaycastHit> hits_;
    int shownCount_ = -1;
};

}  // namespace veka
