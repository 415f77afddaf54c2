/*
 * Turns a finger's stroke into cuts. `StartCutting` opens the stroke, `UpdateCut` moves the blade
 * and compares its speed with the threshold, and `StopCutting` ends it; the cut events switch the
 * collider on and off. Cuts come from two sources, the trigger's exits and the `Sweep` between two
 * positions, and both end in `Cut`. `_inside` and `_swept` keep the two from counting one crossing
 * twice, while `_hitPos` holds the running count until `ReportStroke` sends it out.
 */
#include "powers/Blade.h"

#include <algorithm>
#include <cstdio>

#include "common/AccessibilitySettings.h"
#include "mission/Commentary.h"
#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "platform/services/Localization.h"
#include "services/SoundEffects.h"

namespace veka {

namespace {
// More cuts than this in one stroke are not remembered one by one (the stroke closes at its maximum anyway).
constexpr size_t kHitReserve = 128;
constexpr size_t kTouchReserve = 32;
// Most targets one frame's sweep passes over, and how far past a hit the next look starts.
constexpr int kMaxSweepHits = 8;
constexpr float kSweepSkin = 0.001f;
constexpr float kReferenceFrame = 1.f / 60.f;
}  // namespace

void Blade::Awake() {
    // The reserved capacity is also the limit: entries are added only while there is room, so
    // these lists do not allocate in the middle of a stroke.
    _hitPos.reserve(kHitReserve);
    _inside.reserve(kTouchReserve);
    _swept.reserve(kTouchReserve);
}

static bool Holds(const std::vector<Ref<Collider2D>>& list, const Collider2D* c) {
    return std::any_of(list.begin(), list.end(), [c](const Ref<Collider2D>& r) { return r.Get() == c; });
}
// Fills the gap with the last entry, so order is not kept. The result tells the caller whether the
// collider was listed.
static bool Drop(std::vector<Ref<Collider2D>>& list, const Collider2D* c) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == c) {
            list[i] = list.back();
            list.pop_back();
            return true;
        }
    return false;
}

void Blade::Start() {
    if (!rb) rb = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>());
    if (!circleCollider) circleCollider = Ref<CircleCollider2D>(GetComponent<CircleCollider2D>());
    if (AccessibilitySettings::easySlash()) {
        // The comparison in `UpdateCut` is strict, so even with a threshold of 0 a finger at rest
        // does not cut.
        minCuttingVelocity = 0.f;
        if (circleCollider) circleCollider->SetRadius(circleCollider->radius() * easySlashReach);
    }
    Ref<Object> self(this);
    if (circleCollider) {
        circleCollider->SetEnabled(false);
        CutCallback.AddWiredListener(self, [this] { if (circleCollider) circleCollider->SetEnabled(true); });
        StopCutCallback.AddWiredListener(self, [this] { if (circleCollider) circleCollider->SetEnabled(false); });
    }
    // `UpdateCut` sets `startedCut` after this event, so the sound plays on the first cutting
    // frame only. Slowing down and speeding up again within one stroke stays silent.
    CutCallback.AddWiredListener(self, [this] {
        if (!startedCut) SoundEffects::PlayEffect(kCutSound, kCutVolume);
    });
    char seconds[32];
    // `%g` drops trailing zeros: 3.0 gives "3" and 2.5 gives "2.5".
    std::snprintf(seconds, sizeof seconds, "%g", double(_timeWinOnSlashCombo));
    _comboText = Localization::GetTranslation("Resultat/SlashCombo") + " + " + seconds + "s";
    if (currentBladeTrail && (!tr || tr->positionCount() == 0)) currentBladeTrail->SetActive(false);
}

Camera* Blade::View() const { return camera_ortho ? camera_ortho.Get() : Camera::main(); }

// The finger's own z is replaced by `bladeDepth`. Without a camera the screen position is used
// unchanged.
Vector2 Blade::WorldPoint(const Vector3& screen) const {
    Camera* camera = View();
    if (!camera) return Vector2(screen);
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, bladeDepth));
    return Vector2(world.x, world.y);
}

void Blade::ShowTrail(bool shown) {
    if (currentBladeTrail) currentBladeTrail->SetActive(shown);
}

void Blade::StartCutting(const Vector3& screenPosition) {
    if (isCutting) return;
    overflowCutting = false;
    isCutting = true;
    if (GameplayManager* g = GameplayManager::Current()) g->ReportThrow();
    _swept.clear();
    if (tr) tr->Clear();
    const Vector2 q = WorldPoint(screenPosition);
    if (rb) rb->MovePosition(q);
    else transform()->SetPosition(Vector3(q, transform()->position().z));
    // Cleared again after the jump, so that no trail joins the last stroke's end to this one's
    // start.
    if (tr) tr->Clear();
    ShowTrail(true);
    // The first speed is measured from here, not from where the last stroke ended.
    previousPosition = q;
}

void Blade::UpdateCut(const Vector3& screenPosition) {
    if (!isCutting) {
        if (currentBladeTrail && (!tr || tr->positionCount() == 0)) ShowTrail(false);
        return;
    }
    const Vector2 q = WorldPoint(screenPosition);
    if (rb) rb->MovePosition(q);
    else transform()->SetPosition(Vector3(q, transform()->position().z));
    // The threshold is the distance per frame times the frame time of a 60 Hz frame; measured as a speed, so
    // that a stroke cuts alike at any frame rate.
    const float dt = Time::deltaTime;
    // Moving 0.1 units in 1/60 s is 6 units/s, and 6 / 3600 gives about 0.00167, above the default
    // 0.001; 0.2 units in 1/30 s gives the same. A zero frame time counts as no movement.
    const float velocity = dt > 0.f ? glm::length(q - previousPosition) / dt * kReferenceFrame * kReferenceFrame : 0.f;
    if (minCuttingVelocity < velocity && !overflowCutting) {
        // Must come before `Sweep`, which does nothing while the collider is off.
        CutCallback.Invoke();
        startedCut = true;
        Sweep(previousPosition, q);
    } else {
        // A stroke closed by its maximum passes here on the next frame, however fast; after that
        // it can cut again, counting from zero.
        overflowCutting = false;
        StopCutCallback.Invoke();
        ReportStroke();
    }
    previousPosition = q;
}

void Blade::StopCutting() {
    _swept.clear();
    startedCut = false;
    // Dropped before the collider is disabled, so an exit that arrives afterwards adds no cut.
    isCutting = false;
    overflowCutting = false;
    if (circleCollider) circleCollider->SetEnabled(false);
    ReportStroke();
}

void Blade::ReportStroke() {
    if (_hitPos.empty()) return;
    const int count = int(_hitPos.size());
    // Emptied before the event, so a listener that leads back here cannot report the same cuts
    // twice. A stroke that slows midway is reported in parts, such as 2 and then 3.
    _hitPos.clear();
    _onHit.Invoke(count);
}

void Blade::OnTriggerEnter2D(Collider2D& other) {
    if (!Holds(_inside, &other) && _inside.size() < _inside.capacity()) _inside.emplace_back(&other);
}

// Where a straight stroke through `entry` (just inside `other`) along `dir` leaves `other`: found by looking back
// from `to`, or from past the far side when `to` is still inside (it is cut as it is entered, at speed).
static Vector2 ExitPoint(const Collider2D& other, const Vector2& entry, const Vector2& dir, Vector2 to) {
    if (other.OverlapPoint(to)) {
        // Moves on by the diagonal of the bounds: a size of 3 by 4 adds 5.001, enough to look back
        // from outside.
        to += dir * (glm::length(Vector2(other.bounds().size())) + kSweepSkin);
        if (other.OverlapPoint(to)) return to;
    }
    float remaining = glm::length(entry - to);
    Vector2 origin = to;
    for (int i = 0; i < kMaxSweepHits && remaining > 0.f; ++i) {
        const RaycastHit2D hit = Physics2D::Raycast(origin, -dir, remaining);
        if (!hit) break;
        if (hit.collider == &other || &hit.collider->reported() == &other) return hit.point;
        const float advance = hit.distance + kSweepSkin;
        origin -= dir * advance;
        remaining -= advance;
    }
    return to;
}

void Blade::Notify(Collider2D& other, const Vector2& at, bool enter) {
    // The swept object hears the edge where it crossed, as it would from the trigger.
    Transform* edge = circleCollider->transform();
    // The collider is moved only for the calls and put back afterwards. `Sweep` has already
    // checked that it exists.
    const Vector3 kept = edge->position();
    edge->SetPosition(Vector3(at, kept.z));
    Ref<Collider2D> alive(&other);
    for (const auto& c : other.gameObject()->components()) {
        // A handler may destroy the object, and the remaining components must then not be called.
        if (!alive) break;
        if (!c->enabled() || c->isDestroyed()) continue;
        if (enter) c->OnTriggerEnter2D(*circleCollider);
        else c->OnTriggerExit2D(*circleCollider);
    }
    edge->SetPosition(kept);
}

void Blade::Sweep(const Vector2& from, const Vector2& to) {
    if (!circleCollider || !circleCollider->enabled()) return;
    const Vector2 d = to - from;
    float remaining = glm::length(d);
    if (remaining < kSweepSkin) return;
    const Vector2 dir = d / remaining;
    Vector2 origin = from;
    // The stroke's flags are read again on each pass, since a handler or `Cut` may have closed it.
    for (int i = 0; i < kMaxSweepHits && remaining > 0.f && isCutting && !overflowCutting; ++i) {
        const RaycastHit2D hit = Physics2D::Raycast(origin, dir, remaining);
        if (!hit) break;
        Collider2D* other = hit.collider;
        const float advance = hit.distance + kSweepSkin;
        // Done before the skips below, so that a skipped collider is passed too. With 5 units to
        // go and a hit at 2, the next look starts at 2.001 with 2.999 left.
        origin += dir * advance;
        remaining -= advance;
        if (other == circleCollider.Get() || other->gameObject() == gameObject()) continue;
        if (Holds(_swept, other)) continue;
        // Touched by the edge already (the trigger told it where): only its leaving is news, unless the
        // stroke stops inside it, which the trigger reports.
        const bool touched = Holds(_inside, other);
        if (touched && other->OverlapPoint(to)) continue;
        const Vector2 exit = ExitPoint(*other, origin, dir, to);
        // Listed before anyone is told, so that `OnTriggerExit2D` can drop the trigger's own
        // report of this crossing.
        if (_swept.size() < _swept.capacity()) _swept.emplace_back(other);
        Ref<Collider2D> alive(other);
        if (!touched) Notify(*other, hit.point, true);
        if (alive) Notify(*alive, exit, false);
        if (alive) Cut(*alive);
    }
}

void Blade::OnTriggerExit2D(Collider2D& other) {
    // Removed first, whatever follows, so that no stale contact stays. An exit that arrives with
    // the edge switched off is not a cut.
    Drop(_inside, &other);
    if (Drop(_swept, &other)) return;
    if (circleCollider && !circleCollider->enabled()) return;
    Cut(other);
}

void Blade::Cut(Collider2D& other) {
    if (!isCutting || overflowCutting) return;
    if (_hitPos.size() < _hitPos.capacity()) _hitPos.push_back(other.transform()->position());
    const int count = int(_hitPos.size());
    // Runs on every cut from the third on: five cuts call it three times. It must precede the
    // closing below, which empties `_hitPos`.
    if (count >= _numberHitToSlashCombo) SlashCombo(_hitPos);
    if (count >= maxTargetCutBySlash) {
        overflowCutting = true;
        StopCutCallback.Invoke();
        ReportStroke();
    }
}

void Blade::SlashCombo(const std::vector<Vector3>& points) {
    if (points.empty()) return;
    // The remark appears at the mean of the cuts: (0,0), (2,0) and (4,3) give (2,1).
    Vector3 sum(0.f);
    for (const Vector3& p : points) sum += p;
    const Vector3 average = sum / float(points.size());
    Camera* camera = View();
    const Vector3 screen = camera ? camera->WorldToScreenPoint(average) : average;
    if (gamePlayManager) gamePlayManager->BonusTime(_timeWinOnSlashCombo);
    if (_commentarySlashCombo) _commentarySlashCombo->Display(_comboText, Vector2(screen));
}

}  // namespace veka
