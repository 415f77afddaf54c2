/*
 * Splits the target along a blade's stroke through its cut zone. The trigger entry stores where
 * the stroke begins; the exit stores its end, stops the whole body and calls Cut, which picks a
 * pair of half sprites by direction and position, shows them in place of the main picture and
 * pushes them apart. The zone is then switched off, so one stroke is taken until Appear or Reset
 * switches it on again. Init must fill the table of pairs before a cut can find any.
 */
#include "targets/TargetCutting.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace veka {

namespace {
/// Unsigned angle in degrees between two vectors; 0 when either is zero.
float AngleBetween(const Vector2& a, const Vector2& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0.f;
    // Rounding can push the cosine slightly past 1, where acos would give NaN; the clamp prevents
    // that.
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)) * math::kRad2Deg;
}
// A stroke may run either way along the axis, so 170° is as close to it as 10°.
bool AlongAxis(float angle) { return angle < 20.f || angle > 160.f; }
}  // namespace

// A stroke of (3, 1) lies about 18° off the x axis and is horizontal; (1, 1) and its reverse are
// right diagonals, (1, -1) a left one. A stroke of no length has angle 0 and comes out horizontal.
Direction TargetCutting::CutDirection(const Vector2& s, const Vector2& e) {
    const Vector2 d = e - s;
    if (AlongAxis(AngleBetween(d, {1, 0}))) return Direction::HORIZONTAL;
    if (AlongAxis(AngleBetween(d, {0, 1}))) return Direction::VERTICAL;
    if ((s.x < e.x && s.y < e.y) || (s.x > e.x && s.y > e.y)) return Direction::RIGHTDIAGONAL;
    return Direction::LEFTDIAGONAL;
}

int TargetCutting::SliceIndex(float position, float sliceWidth, int count) {
    // Callers must not index with this -1; leaving here also keeps the clamp below from getting an
    // upper bound under its lower one.
    if (count <= 0) return -1;
    const float slices = sliceWidth > 0.f ? position / sliceWidth : 0.f;
    // The default rounding mode rounds halves to the even integer.
    const float rounded = std::isfinite(slices) ? std::nearbyint(std::clamp(slices, -1e6f, 1e6f)) : 0.f;
    // Half the count shifts slices numbered from the centre to array indices: with 3 slices of
    // width 2, position 1.5 rounds to slice 1 and gives index 2, while -1.5 gives index 0.
    // Positions beyond the edges take the outermost pair.
    return std::clamp(int(rounded) + count / 2, 0, count - 1);
}

void TargetCutting::Start() { Init(); }

// The table holds copies, so a change to the four authored arrays shows in cuts after another
// Init.
void TargetCutting::Init() {
    _spritesCutting[size_t(Direction::HORIZONTAL)] = _horizontalSpritesCutting;
    _spritesCutting[size_t(Direction::VERTICAL)] = _verticalSpritesCutting;
    _spritesCutting[size_t(Direction::LEFTDIAGONAL)] = _leftDiagonalSpritesCutting;
    _spritesCutting[size_t(Direction::RIGHTDIAGONAL)] = _rightDiagonalSpritesCutting;
    Reset();
}

void TargetCutting::Rest(SpriteRenderer* half, Rigidbody2D* body) {
    if (body) {
        // Motion left from the last cut would otherwise add to the impulses of the next.
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0.f);
    }
    if (!half) return;
    half->transform()->SetLocalPosition(Vector3(0.f));
    half->transform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
    half->gameObject()->SetActive(false);
}

void TargetCutting::Reset() {
    if (_collider2D) _collider2D->SetEnabled(true);
    if (mainSprite) mainSprite->SetEnabled(true);
    Rest(firstCutSpriteRenderers.Get(), firstCutRigibody.Get());
    Rest(secondCutSpriteRenderers.Get(), secondCutRigibody.Get());
}

void TargetCutting::Appear() {
    Target::Appear();
    // Done even when the base call ignores a repeated Appear.
    if (_collider2D) _collider2D->SetEnabled(true);
}

void TargetCutting::Disappear() {
    Target::Disappear();
    Reset();
}

bool TargetCutting::Cuts(const Collider2D& other) const {
    // Each layer is one bit of the mask: layer 3 is tested against 8.
    return other.enabled() && (cutterMask & (1 << other.gameObject()->layer())) != 0;
}

void TargetCutting::OnTriggerEnter2D(Collider2D& other) {
    if (Cuts(other)) _enterPoint = other.transform()->position();
}

void TargetCutting::OnTriggerExit2D(Collider2D& other) {
    // A zone that is already off marks a spent target, so a second blade leaving it cuts nothing.
    if (!Cuts(other) || !_collider2D || !_collider2D->enabled()) return;
    _exitPoint = other.transform()->position();
    onHit.Invoke();
    if (_rigidbody) {
        _rigidbody->SetVelocity(Vector3(0.f));
        _rigidbody->SetAngularVelocity(Vector3(0.f));
        _rigidbody->Sleep();
    }
    Cut(_enterPoint, _exitPoint);
    // Switched off after Cut, which still reads the zone's bounds for the slice width.
    if (_collider2D) _collider2D->SetEnabled(false);
}

void TargetCutting::Cut(const Vector3& start, const Vector3& end) {
    Transform* t = transform();
    // The blade may pass at another depth; giving both ends the target's own z lays the stroke in
    // its plane before the change to local space.
    const float z = t->position().z;
    const Vector3 s = t->InverseTransformPoint({start.x, start.y, z});
    const Vector3 e = t->InverseTransformPoint({end.x, end.y, z});
    const Vector2 mid((s.x + e.x) / 2.f, (s.y + e.y) / 2.f);
    const Direction direction = CutDirection({s.x, s.y}, {e.x, e.y});
    const std::vector<SpriteCutting>& pairs = _spritesCutting[size_t(direction)];
    _lastDirection = direction;
    _lastIndex = -1;
    if (pairs.empty()) return;

    const int n = int(pairs.size());
    const Vector3 size = _collider2D ? _collider2D->bounds().size() : Vector3(1.f);
    const bool vertical = direction == Direction::VERTICAL;
    // Vertical strokes choose among slices laid side by side along x; the others, diagonals
    // included, among slices stacked along y. A height of 6 with 3 pairs makes slices of 2.
    const float sliceWidth = (vertical ? size.x : size.y) / float(n);
    const int index = SliceIndex(vertical ? mid.x : mid.y, sliceWidth, n);
    _lastIndex = index;

    const Vector3 travel = _exitPoint - _enterPoint;
    const Vector2 u = glm::length(travel) > 1e-6f ? glm::normalize(Vector2(travel.x, travel.y)) : Vector2(0.f);
    // The stroke turned a quarter counterclockwise: (1, 0) gives (0, 1).
    const Vector2 p(-u.y, u.x);

    if (mainSprite) mainSprite->SetEnabled(false);
    if (firstCutSpriteRenderers) {
        firstCutSpriteRenderers->sprite = pairs[size_t(index)].LeftSprite;
        firstCutSpriteRenderers->gameObject()->SetActive(true);
    }
    if (secondCutSpriteRenderers) {
        secondCutSpriteRenderers->sprite = pairs[size_t(index)].RightSprite;
        secondCutSpriteRenderers->gameObject()->SetActive(true);
    }

    const bool backwards = vertical ? s.y > e.y : s.x > e.x;
    // Reversing a stroke also reverses its perpendicular, and this sign turns it back, so each
    // half keeps its side. On an unrotated target a stroke to the right pushes the first half up
    // by (0, 1) times 1, and one to the left by (0, -1) times -1, up again.
    const float sigma = backwards ? -1.f : 1.f;
    const Vector2 at(_enterPoint.x, _enterPoint.y);
    if (Rigidbody2D* first = firstCutRigibody.Get()) {
        first->AddForce(p * sigma * cutForceImpulse * 2.f, ForceMode2D::Impulse);
        first->AddForceAtPosition(u * mainForceImpulse, at, ForceMode2D::Impulse);
        first->AddTorque(sigma * cutTorqueImpulse, ForceMode2D::Impulse);
    }
    if (Rigidbody2D* second = secondCutRigibody.Get()) {
        // The sideways push and the spin are opposite to the first half's, while the push along
        // the stroke is the same for both.
        second->AddForce(-p * sigma * cutForceImpulse * 2.f, ForceMode2D::Impulse);
        second->AddForceAtPosition(u * mainForceImpulse, at, ForceMode2D::Impulse);
        second->AddTorque(-sigma * cutTorqueImpulse, ForceMode2D::Impulse);
    }
}

}  // namespace veka
