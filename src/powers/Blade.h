#pragma once
#include <string>
#include <vector>

#include "gestures/ISlideBlade.h"
#include "mission/RyokoWeakness.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class Camera;
class CircleCollider2D;
class Collider2D;
class Commentary;
class GameObject;
class GameplayManager;
class Rigidbody2D;
class TrailRenderer;

/// The sword: a trail that follows the finger and a 2D trigger that cuts what it sweeps while the finger
/// moves fast enough. Counts the cuts of one stroke, grants bonus time from the third cut on, and reports
/// each stroke's count on `_onHit`.
class Blade : public Component, public ISlideBlade, public RyokoWeakness::SlashLimit {
public:
    inline static const std::string kCutSound = "wagonnet/Fx_sabre_mouvement_court";
    static constexpr float kCutVolume = 0.7f;

    Ref<GameplayManager> gamePlayManager;
    Ref<GameObject> currentBladeTrail;
    Ref<TrailRenderer> tr;
    /// Cutting threshold: distance moved in a 60 Hz frame times that frame's time (0.001: 3.6 units/s).
    float minCuttingVelocity = 0.001f;
    /// With the player's easier slashes: how much wider the edge cuts; strokes then cut at any speed.
    float easySlashReach = 2.f;
    Ref<Camera> camera_ortho;
    /// Depth of the blade in front of `camera_ortho`, world units.
    float bladeDepth = 10.f;
    bool isCutting = false;
    int _numberHitToSlashCombo = 3;
    float _timeWinOnSlashCombo = 3.f;
    Ref<Commentary> _commentarySlashCombo;
    int maxTargetCutBySlash = 100;
    bool overflowCutting = false;
    Vector2 previousPosition{0, 0};
    Ref<Rigidbody2D> rb;
    Ref<CircleCollider2D> circleCollider;
    /// Positions of what this stroke has cut; reserved at start.
    std::vector<Vector3> _hitPos;
    Event<int> _onHit;
    Event<> CutCallback;
    Event<> StopCutCallback;
    bool startedCut = false;

    bool IsCutting() const { return isCutting; }

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    void StartCutting(const Vector3& screenPosition) override;
    void UpdateCut(const Vector3& screenPosition) override;
    void StopCutting() override;
    void SlashCombo(const std::vector<Vector3>& points);
    Event<>& OnCut() override { return CutCallback; }
    Event<>& OnStopCut() override { return StopCutCallback; }
    void SetMaxTargetCutBySlash(int count) override { maxTargetCutBySlash = count; }

private:
    /// Cuts what the edge's centre passed over between two physics steps (a fast stroke can jump past a
    /// thin target between them), as the trigger would have.
    void Sweep(const Vector2& from, const Vector2& to);
    /// Tells `other`'s components the edge entered (or left) it at `at`, the edge standing there meanwhile.
    void Notify(Collider2D& other, const Vector2& at, bool enter);
    void Cut(Collider2D& other);
    Vector2 WorldPoint(const Vector3& screen) const;
    void ReportStroke();
    void ShowTrail(bool shown);
    Camera* View() const;
    /// What the edge overlaps now, and what the sweep has cut this stroke; reserved at start.
    std::vector<Ref<Collider2D>> _inside;
    std::vector<Ref<Collider2D>> _swept;
    /// The combo remark's text, built once.
    std::string _comboText;
};

}  // namespace veka
